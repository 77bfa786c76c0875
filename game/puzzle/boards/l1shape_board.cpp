/*
 * Accepts a point as wood when one of its three anchor rectangles contains it.
 */
#include "game/puzzle/boards/l1shape_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool L1shapeBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 3, positionM);
}

}  // namespace game
