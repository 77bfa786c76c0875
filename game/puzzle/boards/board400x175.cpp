/*
 * Counts every point as wood, so the position passed in is never examined.
 */
#include "game/puzzle/boards/board400x175.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool board400x175::Define_intersection(engine::Vector3 positionM) {
  (void)positionM;
  return true;
}

}  // namespace game
