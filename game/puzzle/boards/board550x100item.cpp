/*
 * Accepts a point as wood only when it falls in rectangle 0, formed by anchors 0-3.
 */
#include "game/puzzle/boards/board550x100item.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool board550x100item::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 1, positionM);
}

}  // namespace game
