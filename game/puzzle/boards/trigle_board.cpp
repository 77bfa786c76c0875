/*
 * Tests a point against the triangle of three anchors; with fewer, nothing is wood.
 */
#include "game/puzzle/boards/trigle_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool trigleBoard::Define_intersection(engine::Vector3 positionM) {
  return HasAnchors(3) && ShapeTests::InTriangle(Anchor(0), Anchor(1), Anchor(2), positionM);
}

}  // namespace game
