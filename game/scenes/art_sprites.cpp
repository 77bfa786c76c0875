#include "game/scenes/art_sprites.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"
#include "game/art/art_library.h"
#include "game/scenes/art_disk_cache.h"

namespace game {

ArtLibrary& ArtSprites::Library() {
  static ArtLibrary library(1);
  return library;
}

engine::Sprite ArtSprites::Register(const std::string& name, const ArtImage& art) {
  engine::TextureCache::Register(name, art.image, art.pixelsPerUnit);
  engine::Sprite s;
  s.texture = name;
  s.rect = {0, 0, art.image.Width(), art.image.Height()};
  s.pixelsPerUnit = art.pixelsPerUnit;
  // Art pivots count from the top-left in pixels; sprite pivots are fractions from the bottom-left.
  float w = static_cast<float>(art.image.Width()), h = static_cast<float>(art.image.Height());
  s.pivot = {w > 0 ? art.pivotX / w : 0.5f, h > 0 ? 1.0f - art.pivotY / h : 0.5f};
  s.border = {static_cast<float>(art.nineSlice.left), static_cast<float>(art.nineSlice.bottom),
              static_cast<float>(art.nineSlice.right), static_cast<float>(art.nineSlice.top)};
  engine::SpriteLibrary::Register(name, s);
  return s;
}

bool ArtSprites::Install(const std::string& name) {
  if (engine::SpriteLibrary::Has(name)) return true;
  if (!Library().Has(name)) return false;
  if (std::optional<ArtImage> kept = ArtDiskCache::Load(name)) {
    Register(name, *kept);
    return true;
  }
  const ArtImage* art = Library().Get(name);
  if (!art) return false;
  ArtDiskCache::Save(name, *art);
  Register(name, *art);
  return true;
}

void ArtSprites::InstallAll() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const std::string& name : Library().Names()) Install(name);
}

engine::Sprite ArtSprites::Get(const std::string& name) {
  if (!Install(name)) {
    engine::Log::Warning("ArtSprites: no picture named \"" + name + "\"");
    return {};
  }
  return engine::SpriteLibrary::Get(name);
}

engine::Sprite ArtSprites::Board(const std::string& key, const std::string& kind, const BoardOutline& outline,
                                 engine::Sprite* shadow) {
  return BoardSprites(key, [&] { return Library().Board(kind, outline); }, shadow);
}

engine::Sprite ArtSprites::StainedBoard(const std::string& key, const std::string& kind, const BoardOutline& outline,
                                        const engine::Rgba& tint, float grain) {
  return BoardSprites(key, [&] { return Library().Board(kind, outline, tint, grain); }, nullptr);
}

engine::Sprite ArtSprites::BoardSprites(const std::string& key, const std::function<BoardArt()>& paint,
                                        engine::Sprite* shadow) {
  if (engine::SpriteLibrary::Has(key)) {
    if (shadow) *shadow = engine::SpriteLibrary::Get(key + "_shadow");
    return engine::SpriteLibrary::Get(key);
  }
  std::optional<ArtImage> woodKept = ArtDiskCache::Load(key), shadowKept = ArtDiskCache::Load(key + "_shadow");
  if (woodKept && shadowKept) {
    engine::Sprite wood = Register(key, *woodKept);
    engine::Sprite sh = Register(key + "_shadow", *shadowKept);
    if (shadow) *shadow = sh;
    return wood;
  }
  BoardArt art = paint();
  ArtImage woodImage = art.WoodImage(), shadowImage = art.ShadowImage();
  ArtDiskCache::Save(key, woodImage);
  ArtDiskCache::Save(key + "_shadow", shadowImage);
  engine::Sprite wood = Register(key, woodImage);
  engine::Sprite sh = Register(key + "_shadow", shadowImage);
  if (shadow) *shadow = sh;
  return wood;
}

}  // namespace game
