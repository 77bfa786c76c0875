/*
 * Counts a point as wood when it lies in the disc around the board's position set by Anchor(0).
 */
#include "game/puzzle/boards/solid_cicle_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool SolidCicleBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InDisc(transform()->position(), Anchor(0), positionM) && HasAnchors(1);
}

}  // namespace game
