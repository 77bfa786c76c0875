#pragma once
// UiArt: nine-slice panels and buttons, the full-screen background skins and the backdrop plates ("board
// skins") that the level's holes sit on, with their thumbnails for the skins screen.

#include <string_view>

#include "engine/raster/image.h"
#include "game/art/art_image.h"

namespace game {

class UiArt {
 public:
  enum class ButtonColor { Green, Blue, Red, Yellow, Grey };
  enum class PanelKind {
    Main,    ///< cream popup body
    Header,  ///< blue title ribbon
    Inner,   ///< sunken area inside a panel
    Dark,    ///< translucent dark plate for HUD counters
  };

  /// A panel, nine-slice borders set.
  static ArtImage Panel(PanelKind kind);
  /// A pill button with a 3D lip, nine-slice borders set.
  static ArtImage Button(ButtonColor color);
  /// Button colour by name ("green", "blue", "red", "yellow", "grey"); none for other names.
  static bool ButtonColorFromName(std::string_view name, ButtonColor& out);

  static int BackgroundCount();
  /// Full-screen background: soft vertical gradient with a faint pattern, width × height pixels.
  static engine::Image Background(int index, int width, int height);
  static int BoardSkinCount();
  /// The backdrop plate the holes sit on, nine-slice friendly (border in `ArtImage::nineSlice`).
  static ArtImage BoardSkin(int index, int width, int height);
  /// Sprite name of a board skin ("0001_normal" ...).
  static std::string_view BoardSkinSpriteName(int index);
  /// Thumbnail of a board skin: a piece of the plate with one hole, on a rounded tile.
  static engine::Image BoardSkinThumbnail(int index, int sizePx);
  /// A burst of soft golden rays fading outwards, shown turning behind a prize.
  static engine::Image Rays(int sizePx);
  /// Thumbnail of a background: the picture scaled down with rounded corners.
  static engine::Image BackgroundThumbnail(int index, int width, int height);
};

}  // namespace game
