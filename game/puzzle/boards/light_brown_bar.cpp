/*
 * Lets the board's own collider decide what is wood, without an anchor shape test.
 */
#include "game/puzzle/boards/light_brown_bar.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool LightBrownBar::Define_intersection(engine::Vector3 positionM) {
  return OverlapsOwnCollider(positionM);
}

}  // namespace game
