/*
 * Joins rectangle 0 with a ring centred on the board's position.
 */
#include "game/puzzle/boards/cilce8.h"

#include <cmath>
#include <vector>

#include "game/puzzle/shape_tests.h"

namespace game {

bool Cilce8::Define_intersection(engine::Vector3 positionM) {
  if (ShapeTests::InRectangle(AnchorPositions(), 0, positionM)) return true;
  // Anchors 4 and 5 set the inner and outer radii; with fewer than six anchors only the rectangle
  // counts.
  if (!HasAnchors(6)) return false;
  engine::Vector3 c = transform()->position();
  return ShapeTests::InDisc(c, Anchor(5), positionM) &&
         engine::Vector3::Distance(positionM, c) > engine::Vector3::Distance(c, Anchor(4));
}

}  // namespace game
