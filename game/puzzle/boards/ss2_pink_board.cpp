/*
 * Hands the wood test to the board's own collider, so no anchors are read.
 */
#include "game/puzzle/boards/ss2_pink_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool SS2PINKBoard::Define_intersection(engine::Vector3 positionM) {
  return OverlapsOwnCollider(positionM);
}

}  // namespace game
