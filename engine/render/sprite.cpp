#include "engine/render/sprite.h"

#include "engine/render/texture_cache.h"

namespace engine {

Sprite Sprite::FromTexture(const std::string& texture, float pixelsPerUnit, Vector2 pivot) {
  Sprite s;
  int w = 0, h = 0;
  if (!TextureCache::Size(texture, w, h)) return s;
  s.texture = texture;
  s.rect = {0, 0, w, h};
  s.pivot = pivot;
  s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : TextureCache::PixelsPerUnit(texture);
  return s;
}

}  // namespace engine
