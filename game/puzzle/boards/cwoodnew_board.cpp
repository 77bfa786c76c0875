/*
 * Accepts a point as wood when it lies in at least one of three anchor rectangles.
 */
#include "game/puzzle/boards/cwoodnew_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool CwoodnewBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 3, positionM);
}

}  // namespace game
