/*
 * Passes the anchors to the shared rectangle test; a point in either rectangle is wood.
 */
#include "game/puzzle/boards/tshape_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool TshapeBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 2, positionM);
}

}  // namespace game
