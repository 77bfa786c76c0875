// The wood tests of the board kinds that are not a recipe (the SPECIAL rows of board_kinds.h).
#include "game/puzzle/boards/board_kinds.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

// The whole board counts as wood, so the point is not looked at.
bool board400x175::Define_intersection(engine::Vector3 positionM) {
  (void)positionM;
  return true;
}

bool Cicle150::Define_intersection(engine::Vector3 positionM) {
  // The count is checked first so that Anchor(0) is not read when there is none. The radius is the
  // size of that anchor's y alone: y = -1.5 gives 1.5, whatever its x. A point exactly on the rim
  // is not wood.
  return HasAnchors(1) && engine::Vector3::Distance(positionM, transform()->position()) < std::fabs(Anchor(0).y);
}

bool HalfCicle::Define_intersection(engine::Vector3 positionM) {
  return HasAnchors(3) && ShapeTests::InHalfCircle(Anchor(0), Anchor(1), Anchor(2), positionM);
}

void MoonBoard::Awake() {
  Board_Item::Awake();
  cicle2 = FindExtraTransform("cicle2");
}

bool MoonBoard::Define_intersection(engine::Vector3 positionM) {
  if (!HasAnchors(2)) return false;
  engine::Vector3 c2 = cicle2 ? cicle2->position() : transform()->position();
  // The bite wins over the body: a point in both discs is not wood, which leaves a crescent.
  return !ShapeTests::InDisc(c2, Anchor(1), positionM) &&
         ShapeTests::InDisc(transform()->position(), Anchor(0), positionM);
}

void Moon2Board::Awake() {
  Board_Item::Awake();
  cicle2 = FindExtraTransform("cicle2");
}

bool Moon2Board::Define_intersection(engine::Vector3 positionM) {
  if (!HasAnchors(2)) return false;
  // Without the child, the bite is centred on the board itself.
  engine::Vector3 c2 = cicle2 ? cicle2->position() : transform()->position();
  return !ShapeTests::InDisc(c2, Anchor(1), positionM) &&
         ShapeTests::InDisc(transform()->position(), Anchor(0), positionM);
}

bool Cilce8::Define_intersection(engine::Vector3 positionM) {
  // The rectangle can accept a point even when there are too few anchors for the ring.
  if (ShapeTests::InRectangle(AnchorPositions(), 0, positionM)) return true;
  if (!HasAnchors(6)) return false;
  engine::Vector3 c = transform()->position();
  // The ring lies between two circles around the board's position. With Anchor(4) 1 unit from the
  // centre, a point at 0.8 or exactly 1 is in the hole, unless the rectangle has already claimed
  // it.
  return ShapeTests::InDisc(c, Anchor(5), positionM) &&
         engine::Vector3::Distance(positionM, c) > engine::Vector3::Distance(c, Anchor(4));
}

void Shackle8::Awake() {
  Board_Item::Awake();
  Cicle4 = FindExtraTransform("Cicle4");
  Cicle5 = FindExtraTransform("Cicle5");
}

bool Shackle8::Define_intersection(engine::Vector3 positionM) {
  if (ShapeTests::InRectangle(AnchorPositions(), 0, positionM)) return true;
  // The discs read anchors 4 and 5, so a shorter list leaves just the rectangle.
  if (!HasAnchors(6)) return false;
  engine::Vector3 c4 = Cicle4 ? Cicle4->position() : transform()->position();
  engine::Vector3 c5 = Cicle5 ? Cicle5->position() : transform()->position();
  return ShapeTests::InDisc(c4, Anchor(4), positionM) || ShapeTests::InDisc(c5, Anchor(5), positionM);
}

bool BshapeBoard::Define_intersection(engine::Vector3 positionM) {
  std::vector<engine::Vector3> a = AnchorPositions();
  if (ShapeTests::InAnyRectangle(a, 3, positionM)) return true;
  // The discs use entries 12 to 15 as two pairs, so the list must hold at least 16.
  if (a.size() < 16) return false;
  return ShapeTests::InDisc(a[12], a[13], positionM) || ShapeTests::InDisc(a[14], a[15], positionM);
}

}  // namespace game
