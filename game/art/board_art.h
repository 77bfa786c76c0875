#pragma once
// BoardArt: the pictures of one board (wood and its drop shadow) and where the board's origin lies in them.

#include "engine/raster/image.h"
#include "game/art/art_image.h"

namespace game {

struct BoardArt {
  /// The board itself: grain, bevel and anti-aliased edge, transparent outside; the picture is the outline's
  /// bounding box, so its edges are the outline's edges at any drawn size.
  engine::Image wood;
  /// Soft drop shadow, `margin` pixels larger than `wood` on every side; drawn under the board.
  engine::Image shadow;
  /// Pixels per board-local unit.
  float pixelsPerUnit = 160.0f;
  /// Pixel position in `wood` (from the top-left) of the board-local origin.
  float originX = 0.0f;
  /// Pixel position in `wood` (from the top, downwards) of the board-local origin.
  float originY = 0.0f;
  /// The same origin in `shadow`.
  float shadowOriginX = 0.0f;
  float shadowOriginY = 0.0f;
  /// Room the shadow spreads into around the outline's box, pixels.
  int margin = 0;
  /// Nine-slice borders of `wood` that keep corners and bevels intact when a rectangular board is stretched; all
  /// 0 for other outlines, which stretch as one picture.
  ArtImage::Border nineSlice;

  /// The wood as an ArtImage pivoted at the board's origin.
  ArtImage WoodImage() const;
  /// The shadow as an ArtImage pivoted at the board's origin.
  ArtImage ShadowImage() const;
};

}  // namespace game
