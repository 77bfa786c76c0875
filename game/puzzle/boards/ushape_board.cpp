/*
 * Passes the anchors to the shared rectangle test; one hit among the three is enough.
 */
#include "game/puzzle/boards/ushape_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool ushapeBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 3, positionM);
}

}  // namespace game
