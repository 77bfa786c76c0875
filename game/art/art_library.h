#pragma once
// ArtLibrary: every generated picture of the game by name ("screw_head_0", "hole", "board_hole", "lock",
// "icon_coin", "panel", "button_green", ...), made on first request and kept, plus boards from outlines.
//
// World sprites are drawn at 160 pixels per world unit: the default camera shows 12 units over a 960-pixel
// window (80 px per unit), and pictures are made at twice that so they stay crisp on larger screens and while
// scaled up by animations. `ArtImage::pixelsPerUnit` tells the renderer the intended world size.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/raster/rgba.h"
#include "game/art/art_image.h"
#include "game/art/board_art.h"
#include "game/art/board_outline.h"
#include "game/art/wood_art.h"

namespace game {

class ArtLibrary {
 public:
  /// Resolution of world sprites, pixels per world unit.
  static constexpr float kPixelsPerUnit = 160.0f;

  /// `seed` varies the random parts (wood grain); the same seed always gives the same pixels.
  explicit ArtLibrary(uint32_t seed = 1);

  /// Every registered name (aliases included), sorted.
  const std::vector<std::string>& Names() const { return m_names; }
  bool Has(std::string_view name) const;
  /// The picture an alias stands for (the name itself when it is no alias).
  std::string_view CanonicalName(std::string_view name) const { return Canonical(name); }
  uint32_t Seed() const { return m_seed; }
  /// The picture for a name, made on first use and cached; null for an unknown name.
  const ArtImage* Get(std::string_view name);
  /// A fresh picture for a name (not cached); an empty image for an unknown name.
  ArtImage Generate(std::string_view name) const;
  /// Makes every registered picture now (start-up warm-up; aliases share their target's copy).
  void GenerateAll();
  size_t CachedCount() const { return m_cache.size(); }
  void ClearCache() { m_cache.clear(); }

  /// A board of `kind` (its tint from BoardPalette) with the given outline; `variant` changes the grain only.
  BoardArt Board(std::string_view kind, const BoardOutline& outline, uint32_t variant = 0) const;
  /// The same board painted in another wood: `tint` the stain, `grain` how strongly the grain shows (1 normal).
  BoardArt Board(std::string_view kind, const BoardOutline& outline, const engine::Rgba& tint, float grain,
                 uint32_t variant = 0) const;

  /// Where the pictures of Board() lie (sizes, origins, borders), without painting them.
  WoodArt::Layout BoardLayout(const BoardOutline& outline, float grain = 1.0f) const;

  /// Names of the skin pictures by index.
  static std::string ScrewHeadName(int skinIndex);
  static std::string HoleName(int boardSkinIndex);
  static std::string BackgroundName(int index);
  static std::string BoardSkinName(int index);

 private:
  using Generator = std::function<ArtImage(uint32_t seed)>;
  static WoodArt::Style BoardStyle(float grain);
  void Register(std::string name, Generator generator);
  /// Another name for a registered picture; both names share one cached copy.
  void Alias(std::string name, std::string target);
  std::string_view Canonical(std::string_view name) const;

  uint32_t m_seed;
  std::map<std::string, Generator, std::less<>> m_generators;
  std::map<std::string, std::string, std::less<>> m_aliases;
  std::map<std::string, ArtImage, std::less<>> m_cache;
  std::vector<std::string> m_names;
};

}  // namespace game
