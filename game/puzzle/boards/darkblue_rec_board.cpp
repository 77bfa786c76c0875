/*
 * Accepts points inside the triangle of anchors 0-2; with fewer than three anchors nothing is
 * wood.
 */
#include "game/puzzle/boards/darkblue_rec_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool DarkblueRecBoard::Define_intersection(engine::Vector3 positionM) {
  return HasAnchors(3) && ShapeTests::InTriangle(Anchor(0), Anchor(1), Anchor(2), positionM);
}

}  // namespace game
