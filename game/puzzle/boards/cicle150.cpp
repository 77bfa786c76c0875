/*
 * Accepts points strictly nearer the board's position than anchor 0's absolute y, so y of -2 gives
 * radius 2.
 */
#include "game/puzzle/boards/cicle150.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool Cicle150::Define_intersection(engine::Vector3 positionM) {
  return HasAnchors(1) && engine::Vector3::Distance(positionM, transform()->position()) < std::fabs(Anchor(0).y);
}

}  // namespace game
