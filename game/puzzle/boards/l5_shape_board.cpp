/*
 * Accepts a point as wood when either of the first two anchor rectangles contains it.
 */
#include "game/puzzle/boards/l5_shape_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool L5ShapeBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 2, positionM);
}

}  // namespace game
