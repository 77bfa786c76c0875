/*
 * Packages a board's wood and shadow as pictures whose pivots mark the same board origin, so both
 * line up when drawn at one position.
 */
#include "game/art/board_art.h"

namespace game {

ArtImage BoardArt::WoodImage() const {
  ArtImage a;
  a.image = wood;
  a.pixelsPerUnit = pixelsPerUnit;
  a.pivotX = originX;
  a.pivotY = originY;
  a.nineSlice = nineSlice;
  return a;
}

ArtImage BoardArt::ShadowImage() const {
  ArtImage a;
  a.image = shadow;
  a.pixelsPerUnit = pixelsPerUnit;
  a.pivotX = shadowOriginX;
  a.pivotY = shadowOriginY;
  // With margin 12, a left border of 20 becomes 32. Without the test, boards meant to stretch
  // whole would gain borders.
  if (nineSlice.Any())
    a.nineSlice = {nineSlice.left + margin, nineSlice.top + margin, nineSlice.right + margin, nineSlice.bottom + margin};
  return a;
}

}  // namespace game
