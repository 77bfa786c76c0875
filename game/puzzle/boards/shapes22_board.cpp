/*
 * Tests a point against the quad of four anchors; with fewer than four, nothing is wood.
 */
#include "game/puzzle/boards/shapes22_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool Shapes22Board::Define_intersection(engine::Vector3 positionM) {
  return HasAnchors(4) && ShapeTests::InQuad(Anchor(0), Anchor(1), Anchor(2), Anchor(3), positionM);
}

}  // namespace game
