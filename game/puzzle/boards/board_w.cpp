/*
 * Accepts a point as wood when it falls in any of four anchor rectangles.
 */
#include "game/puzzle/boards/board_w.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool boardW::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 4, positionM);
}

}  // namespace game
