/*
 * Hands anchors 0-2 to the half-circle test; with fewer than three anchors nothing is wood.
 */
#include "game/puzzle/boards/half_cicle.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool HalfCicle::Define_intersection(engine::Vector3 positionM) {
  return HasAnchors(3) && ShapeTests::InHalfCircle(Anchor(0), Anchor(1), Anchor(2), positionM);
}

}  // namespace game
