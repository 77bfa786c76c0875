/*
 * Takes a single rectangle of the anchors as wood, through the shared rectangle test.
 */
#include "game/puzzle/boards/variationbar_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool variationbarBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 1, positionM);
}

}  // namespace game
