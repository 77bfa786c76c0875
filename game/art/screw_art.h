#pragma once
// ScrewArt: screw heads in the screw-skin colours (round domed head with a cross, hex, star or single slot), the glow
// ring shown around a lifted screw, and the threaded shank ("foot") seen under a lifted head.

#include <string_view>

#include "engine/raster/rgba.h"
#include "engine/raster/image.h"

namespace game {

class ScrewArt {
 public:
  /// One screw skin: the sprite name the game keys colours on, its look and its foot colour index.
  struct Skin {
    /// Sprite name of the skin ("s0_color_01" ...); the "s0"/"s1" prefix is the head style.
    std::string_view spriteName;
    /// Head colour.
    engine::Rgba head;
    /// 0 cross head, 1 hex socket, 2 star socket, 3 single slot.
    int style = 0;
    /// Index into FootColor.
    int footIndex = 0;
  };

  static int SkinCount();
  /// Skin by index (clamped into range).
  static const Skin& SkinAt(int index);
  /// Foot index for a screw skin sprite name: "s0_color_01"/"s0_color_02"/"s1_color_05" → 0, "s1_color_03" → 1,
  /// "s1_color_04" → 2, "s0_color_06" → 3, anything else → 0.
  static int FootIndexForSprite(std::string_view spriteName);
  static int FootColorCount();
  /// Colour of the screw's foot (clamped index).
  static engine::Rgba FootColor(int index);

  /// A screw head of `style` in `color`, `sizePx` square; the head fills about 84 % of the square, leaving
  /// room for its shadow.
  static engine::Image Head(const engine::Rgba& color, int style, int sizePx);
  /// The head of a skin.
  static engine::Image SkinHead(int skinIndex, int sizePx);
  /// White glow ring that frames a head of the same `sizePx` (shown while the screw is lifted).
  static engine::Image Outline(int style, int sizePx);
  /// The threaded shank, light grey so it can be tinted with FootColor; `heightPx` tall, 0.4 × as wide,
  /// tip at the bottom centre.
  static engine::Image Foot(int heightPx);
  /// Skin thumbnail for the skins screen: the head on a soft rounded tile.
  static engine::Image Thumbnail(int skinIndex, int sizePx);
};

}  // namespace game
