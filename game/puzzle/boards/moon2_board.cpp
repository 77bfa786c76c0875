/*
 * Cuts the disc around cicle2, sized by anchor 1, out of the main disc sized by anchor 0.
 */
#include "game/puzzle/boards/moon2_board.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

void Moon2Board::Awake() {
  Board_Item::Awake();
  cicle2 = FindExtraTransform("cicle2");
}

bool Moon2Board::Define_intersection(engine::Vector3 positionM) {
  if (!HasAnchors(2)) return false;
  // When no cicle2 transform was found, both discs share the board's centre.
  engine::Vector3 c2 = cicle2 ? cicle2->position() : transform()->position();
  return !ShapeTests::InDisc(c2, Anchor(1), positionM) && ShapeTests::InDisc(transform()->position(), Anchor(0), positionM);
}

}  // namespace game
