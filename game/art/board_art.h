#pragma once
// BoardArt: the pictures of one board (wood and its drop shadow) and where the board's origin lies in them.

#include "engine/raster/image.h"
#include "game/art/art_image.h"

namespace game {

struct BoardArt {
  /// The board itself: grain, bevel and anti-aliased edge, transparent outside.
  engine::Image wood;
  /// Soft drop shadow, same size and origin as `wood`; drawn under the board.
  engine::Image shadow;
  /// Pixels per board-local unit.
  float pixelsPerUnit = 160.0f;
  /// Pixel position (from the top-left) of the board-local origin.
  float originX = 0.0f;
  /// Pixel position (from the top, downwards) of the board-local origin.
  float originY = 0.0f;
  /// Transparent margin around the shape (room for the shadow), pixels.
  int margin = 0;
  /// Nine-slice borders that keep corners and bevels intact when a rectangular board is stretched.
  ArtImage::Border nineSlice;

  /// The wood as an ArtImage pivoted at the board's origin.
  ArtImage WoodImage() const;
  /// The shadow as an ArtImage pivoted at the board's origin.
  ArtImage ShadowImage() const;
};

}  // namespace game
