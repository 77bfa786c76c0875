/*
 * Tries three rectangles first, then two discs, each given by a centre and a rim anchor.
 */
#include "game/puzzle/boards/bshape_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool BshapeBoard::Define_intersection(engine::Vector3 positionM) {
  std::vector<engine::Vector3> a = AnchorPositions();
  if (ShapeTests::InAnyRectangle(a, 3, positionM)) return true;
  // The rectangles take anchors 0-11 and the discs 12-15, hence sixteen.
  if (a.size() < 16) return false;
  return ShapeTests::InDisc(a[12], a[13], positionM) || ShapeTests::InDisc(a[14], a[15], positionM);
}

}  // namespace game
