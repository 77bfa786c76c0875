/*
 * Accepts a point as wood only when rectangle 0, anchors 0-3, contains it.
 */
#include "game/puzzle/boards/bar_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool barBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 1, positionM);
}

}  // namespace game
