/*
 * Treats the board as two anchor rectangles; a point in either is wood.
 */
#include "game/puzzle/boards/wavy_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool WavyBoard::Define_intersection(engine::Vector3 positionM) {
  return ShapeTests::InAnyRectangle(AnchorPositions(), 2, positionM);
}

}  // namespace game
