/*
 * Accepts points inside the disc centred on the board's position, with anchor 0 setting its
 * radius.
 */
#include "game/puzzle/boards/circle600wood_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool Circle600woodBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InDisc(transform()->position(), Anchor(0), positionM) && HasAnchors(1);
}

}  // namespace game
