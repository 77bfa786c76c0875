/*
 * Accepts a point as wood when any of four anchor rectangles contains it.
 */
#include "game/puzzle/boards/aboard.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool aboard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 4, positionM);
}

}  // namespace game
