/*
 * Shrinks nine-slice borders to fit a target size and builds sprites covering a whole cached
 * texture.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_cache.h"

namespace engine {

SpriteBorder SpriteBorder::FittedTo(float width, float height) const {
  float k = 1.0f;
  float w = std::fabs(width), h = std::fabs(height);
  if (left + right > w && left + right > 0) k = std::min(k, w / (left + right));
  if (bottom + top > h && bottom + top > 0) k = std::min(k, h / (bottom + top));
  // With left and right 30 and a width of 40, k is 40/60, so both become 20 and bottom and top
  // shrink by the same two thirds.
  if (k >= 1.0f) return *this;
  return {left * k, bottom * k, right * k, top * k};
}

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
