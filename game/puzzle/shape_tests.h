#pragma once
// ShapeTests: the pure geometry that decides whether a world point is solid wood of a board.
//
// Every board shape is described by anchor points placed on its template; the tests read their
// world positions, so they follow the board as it moves and turns. Rectangles use three corners
// (the fourth is never read); discs are a centre and a point on the rim.

#include <vector>

#include "engine/core/math.h"

namespace game {

class ShapeTests {
 public:
  /// Rectangle i of the anchors: corners 4i, 4i+1 and 4i+3 (strict inside, in x and y). False when the
  /// anchors do not reach that far.
  static bool InRectangle(const std::vector<engine::Vector3>& anchors, int i, engine::Vector3 p);
  /// Inside any of rectangles 0 .. count-1.
  static bool InAnyRectangle(const std::vector<engine::Vector3>& anchors, int count, engine::Vector3 p);
  /// 3D distance from p to c below the distance from c to a (strict).
  static bool InDisc(engine::Vector3 c, engine::Vector3 a, engine::Vector3 p);
  /// Inside or on the triangle a, b, c (barycentric, edges included). False for a degenerate triangle.
  static bool InTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 p);
  /// Inside or on the quadrilateral a, b, c, d: the four edge cross products never disagree in sign.
  static bool InQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, engine::Vector3 p);
  /// Two numbers that do not have opposite signs (zero agrees with both).
  static bool SameSign(float a, float b);
  /// Half disc: within |a2 a0| of a2 and on the left of the diameter a2 → a1 seen from a1.
  static bool InHalfCircle(engine::Vector3 a0, engine::Vector3 a1, engine::Vector3 a2, engine::Vector3 p);
};

}  // namespace game
