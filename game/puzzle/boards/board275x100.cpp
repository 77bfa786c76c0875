/*
 * Accepts a point as wood only when the single rectangle of anchors 0-3 contains it.
 */
#include "game/puzzle/boards/board275x100.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool board275x100::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 1, positionM);
}

}  // namespace game
