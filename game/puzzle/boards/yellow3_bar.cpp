/*
 * Leaves the wood test to the board's own collider and reads no anchors.
 */
#include "game/puzzle/boards/yellow3_bar.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool Yellow3Bar::Define_intersection(engine::Vector3 positionM) {
  return OverlapsOwnCollider(positionM);
}

}  // namespace game
