/*
 * Looks up the two disc centres in Awake, then answers each wood test from the rectangle first and
 * the discs second.
 */
#include "game/puzzle/boards/shackle8.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

void Shackle8::Awake() {
  Board_Item::Awake();
  Cicle4 = FindExtraTransform("Cicle4");
  Cicle5 = FindExtraTransform("Cicle5");
}

bool Shackle8::Define_intersection(engine::Vector3 positionM) {
  if (ShapeTests::InRectangle(AnchorPositions(), 0, positionM)) return true;
  // Anchor(5) is the highest one read below, so six are needed.
  if (!HasAnchors(6)) return false;
  engine::Vector3 c4 = Cicle4 ? Cicle4->position() : transform()->position();
  // Without the child, the disc sits on the board's own position.
  engine::Vector3 c5 = Cicle5 ? Cicle5->position() : transform()->position();
  return ShapeTests::InDisc(c4, Anchor(4), positionM) || ShapeTests::InDisc(c5, Anchor(5), positionM);
}

}  // namespace game
