/*
 * Leaves the wood test to the board's own collider instead of anchor shapes.
 */
#include "game/puzzle/boards/beige_rec_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool BeigeRecBoard::Define_intersection(engine::Vector3 positionM) {
  return OverlapsOwnCollider(positionM);
}

}  // namespace game
