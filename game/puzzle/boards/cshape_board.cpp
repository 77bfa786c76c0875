/*
 * Accepts a point as wood when any of the first three anchor rectangles contains it.
 */
#include "game/puzzle/boards/cshape_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool cshapeBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 3, positionM);
}

}  // namespace game
