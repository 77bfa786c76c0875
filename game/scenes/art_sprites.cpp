#include "game/scenes/art_sprites.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"
#include "game/art/art_library.h"
#include "game/scenes/art_disk_cache.h"
#include "game/scenes/art_painter.h"

namespace game {
namespace {

using Kept = ArtDiskCache::Kept;

Kept KeptOf(const ArtImage& art) {
  return {art.image.Width(), art.image.Height(), art.pixelsPerUnit, art.pivotX, art.pivotY, art.nineSlice};
}

engine::Sprite SpriteOf(const std::string& texture, const Kept& k) {
  engine::Sprite s;
  s.texture = texture;
  s.rect = {0, 0, k.width, k.height};
  s.pixelsPerUnit = k.pixelsPerUnit;
  // Art pivots count from the top-left in pixels; sprite pivots are fractions from the bottom-left.
  float w = static_cast<float>(k.width), h = static_cast<float>(k.height);
  s.pivot = {w > 0 ? k.pivotX / w : 0.5f, h > 0 ? 1.0f - k.pivotY / h : 0.5f};
  s.border = {static_cast<float>(k.nineSlice.left), static_cast<float>(k.nineSlice.bottom),
              static_cast<float>(k.nineSlice.right), static_cast<float>(k.nineSlice.top)};
  return s;
}

// A texture whose pixels come from the disk cache when first drawn; `repaint` paints them when the file is gone
// or damaged by then (logged by the cache).
engine::Sprite RegisterKept(const std::string& texture, const std::string& cacheName, const Kept& kept,
                            std::function<ArtImage()> repaint) {
  engine::TextureCache::RegisterLazy(texture, kept.width, kept.height, kept.pixelsPerUnit,
                                     [cacheName, kept, repaint = std::move(repaint)]() -> std::vector<uint8_t> {
                                       if (auto px = ArtDiskCache::LoadPixels(cacheName, kept)) return std::move(*px);
                                       ArtImage art = repaint();
                                       ArtDiskCache::Save(cacheName, art);
                                       return std::move(art.image.Pixels());
                                     });
  engine::Sprite s = SpriteOf(texture, kept);
  engine::SpriteLibrary::Register(texture, s);
  return s;
}

// Exact text of a float, so two parameters that differ in the last bit name two pictures.
std::string Exact(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}

std::string LibraryName(std::string_view canonical) {
  return "art " + std::to_string(ArtSprites::Library().Seed()) + " " + std::string(canonical);
}

// Everything a board's wood is painted from.
std::string BoardName(const std::string& kind, const BoardOutline& outline, const engine::Rgba* tint, float grain) {
  std::string s = "board " + std::to_string(ArtSprites::Library().Seed()) + " " + kind + " grain " + Exact(grain);
  if (tint) s += " tint " + Exact(tint->r) + " " + Exact(tint->g) + " " + Exact(tint->b) + " " + Exact(tint->a);
  for (const auto& poly : outline.polygons) {
    s += " |";
    for (const engine::PointF& p : poly) s += " " + Exact(p.x) + "," + Exact(p.y);
  }
  return s;
}

bool CacheOn() { return !ArtDiskCache::Folder().empty(); }

}  // namespace

ArtLibrary& ArtSprites::Library() {
  static ArtLibrary library(1);
  return library;
}

engine::Sprite ArtSprites::Register(const std::string& name, const ArtImage& art) {
  engine::TextureCache::Register(name, art.image, art.pixelsPerUnit);
  engine::Sprite s = SpriteOf(name, KeptOf(art));
  engine::SpriteLibrary::Register(name, s);
  return s;
}

void ArtSprites::PaintAhead() {
  // The library and the cache's settings are made before the painters, so they outlive them at exit.
  ArtLibrary& library = Library();
  if (!CacheOn() || ArtPainter::Workers() == 0) return;
  ArtPainter::Schedule("prune", [] { ArtDiskCache::Prune(); });
  for (const std::string& name : library.Names()) {
    const std::string canonical(library.CanonicalName(name));
    if (canonical != name) continue;
    const std::string cacheName = LibraryName(canonical);
    ArtPainter::Schedule(cacheName, [&library, canonical, cacheName] {
      if (!ArtDiskCache::Peek(cacheName)) ArtDiskCache::Save(cacheName, library.Generate(canonical));
    });
  }
}

bool ArtSprites::Install(const std::string& name) {
  if (engine::SpriteLibrary::Has(name)) return true;
  if (!Library().Has(name)) return false;
  const std::string canonical(Library().CanonicalName(name));
  if (canonical != name) {
    // An alias draws its target's texture: one copy of the pixels whatever it is called.
    if (!Install(canonical)) return false;
    engine::SpriteLibrary::Register(name, engine::SpriteLibrary::Get(canonical));
    return true;
  }
  const std::string cacheName = LibraryName(canonical);
  if (CacheOn()) {
    ArtPainter::Finish(cacheName);
    if (std::optional<Kept> kept = ArtDiskCache::Peek(cacheName)) {
      RegisterKept(canonical, cacheName, *kept, [canonical] { return Library().Generate(canonical); });
      return true;
    }
  }
  ArtImage art = Library().Generate(canonical);
  if (art.image.Width() <= 0 || art.image.Height() <= 0) return false;
  ArtDiskCache::Save(cacheName, art);
  Register(canonical, art);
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
  return BoardSprites(key, kind, outline, nullptr, 1.0f, shadow);
}

engine::Sprite ArtSprites::StainedBoard(const std::string& key, const std::string& kind, const BoardOutline& outline,
                                        const engine::Rgba& tint, float grain) {
  return BoardSprites(key, kind, outline, &tint, grain, nullptr);
}

engine::Sprite ArtSprites::BoardSprites(const std::string& key, const std::string& kind, const BoardOutline& outline,
                                        const engine::Rgba* tint, float grain, engine::Sprite* shadow) {
  if (engine::SpriteLibrary::Has(key)) {
    if (shadow) *shadow = engine::SpriteLibrary::Get(key + "_shadow");
    return engine::SpriteLibrary::Get(key);
  }
  // The painting itself waits until the board is first drawn.
  std::function<BoardArt()> paint;
  if (tint) {
    paint = [kind, outline, t = *tint, grain] { return Library().Board(kind, outline, t, grain); };
  } else {
    paint = [kind, outline] { return Library().Board(kind, outline); };
  }
  const WoodArt::Layout layout = Library().BoardLayout(outline, tint ? grain : 1.0f);
  if (layout.woodWidth <= 0 || layout.woodHeight <= 0) {
    // Nothing to lay out lazily: an empty board is registered as it paints (no pixels, an invalid sprite).
    BoardArt art = paint();
    engine::Sprite wood = Register(key, art.WoodImage());
    engine::Sprite sh = Register(key + "_shadow", art.ShadowImage());
    if (shadow) *shadow = sh;
    return wood;
  }
  const std::string name = BoardName(kind, outline, tint, tint ? grain : 1.0f);
  const std::string woodName = name + " wood", shadowName = name + " shadow";
  // Boards are not painted ahead: a scene registers every kind (45) and a stage draws a few, and painting them all
  // would cost a first start far more time and memory than it saves. Both pictures come from one painting: the
  // first drawn keeps the other's pixels until that is drawn too.
  struct Painted {
    std::optional<BoardArt> art;
  };
  auto painted = std::make_shared<Painted>();
  auto pixels = [paint, painted](const std::string& cacheName, const Kept& kept, bool woodWanted) {
    if (ArtDiskCache::Peek(cacheName))
      if (auto px = ArtDiskCache::LoadPixels(cacheName, kept)) return std::move(*px);
    if (!painted->art || (woodWanted ? painted->art->wood : painted->art->shadow).Width() == 0) painted->art = paint();
    ArtImage image = woodWanted ? painted->art->WoodImage() : painted->art->ShadowImage();
    (woodWanted ? painted->art->wood : painted->art->shadow) = engine::Image();
    ArtDiskCache::Save(cacheName, image);
    return std::move(image.image.Pixels());
  };
  BoardArt placed = layout.art;
  placed.wood = engine::Image();
  ArtImage woodPlace = placed.WoodImage(), shadowPlace = placed.ShadowImage();
  Kept woodKept = KeptOf(woodPlace), shadowKept = KeptOf(shadowPlace);
  woodKept.width = layout.woodWidth;
  woodKept.height = layout.woodHeight;
  shadowKept.width = layout.shadowWidth;
  shadowKept.height = layout.shadowHeight;
  engine::TextureCache::RegisterLazy(key, woodKept.width, woodKept.height, woodKept.pixelsPerUnit,
                                     [pixels, woodName, woodKept] { return pixels(woodName, woodKept, true); });
  engine::TextureCache::RegisterLazy(key + "_shadow", shadowKept.width, shadowKept.height, shadowKept.pixelsPerUnit,
                                     [pixels, shadowName, shadowKept] { return pixels(shadowName, shadowKept, false); });
  engine::Sprite wood = SpriteOf(key, woodKept), sh = SpriteOf(key + "_shadow", shadowKept);
  engine::SpriteLibrary::Register(key, wood);
  engine::SpriteLibrary::Register(key + "_shadow", sh);
  if (shadow) *shadow = sh;
  return wood;
}

}  // namespace game
