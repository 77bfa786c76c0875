/*
 * Decides whether a point lies in a rectangle, disc, triangle, quadrilateral or half disc, using
 * dot products, cross products and distances. The functions keep no state, so they can be called
 * in any order. Side tests drop z, while the distance tests use all three axes.
 */
#include "game/puzzle/shape_tests.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

bool ShapeTests::InRectangle(const std::vector<Vector3>& anchors, int i, Vector3 p) {
  size_t base = static_cast<size_t>(i) * 4;
  // Rectangle 1 needs anchors 4 to 7, so a list of 7 points fails here instead of being read past
  // its end.
  if (i < 0 || base + 3 >= anchors.size()) return false;
  Vector2 o = anchors[base];
  Vector2 e1 = Vector2(anchors[base + 1]) - o;
  Vector2 e2 = Vector2(anchors[base + 3]) - o;
  Vector2 d = Vector2(p) - o;
  float d1 = Vector2::Dot(d, e1);
  float d2 = Vector2::Dot(d, e2);
  // Each dot product is compared with the squared edge length, which avoids a square root: for an
  // edge (4,0) and an offset (1,1), 4 lies between 0 and 16. This holds only if the two edges are
  // perpendicular.
  return d1 > 0 && d1 < Vector2::Dot(e1, e1) && d2 > 0 && d2 < Vector2::Dot(e2, e2);
}

bool ShapeTests::InAnyRectangle(const std::vector<Vector3>& anchors, int count, Vector3 p) {
  for (int i = 0; i < count; ++i)
    if (InRectangle(anchors, i, p)) return true;
  return false;
}

bool ShapeTests::InDisc(Vector3 c, Vector3 a, Vector3 p) { return Vector3::Distance(p, c) < Vector3::Distance(c, a); }

bool ShapeTests::InTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 p) {
  Vector2 v0 = Vector2(c) - Vector2(a);
  Vector2 v1 = Vector2(b) - Vector2(a);
  Vector2 v2 = Vector2(p) - Vector2(a);
  float d00 = Vector2::Dot(v0, v0), d01 = Vector2::Dot(v0, v1), d02 = Vector2::Dot(v0, v2);
  float d11 = Vector2::Dot(v1, v1), d12 = Vector2::Dot(v1, v2);
  // Zero when the corners lie on one line; dividing by it would give meaningless weights.
  float den = d00 * d11 - d01 * d01;
  if (den == 0) return false;
  float inv = 1.0f / den;
  float u = (d11 * d02 - d01 * d12) * inv;
  float v = (d00 * d12 - d01 * d02) * inv;
  // Points on an edge give weights that only rounding pulls below zero; keep them inside.
  constexpr float kEdge = 1e-6f;
  return u >= -kEdge && v >= -kEdge && u + v <= 1 + kEdge;
}

bool ShapeTests::SameSign(float a, float b) { return !((a > 0 && b < 0) || (a < 0 && b > 0)); }

bool ShapeTests::InQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 p) {
  const Vector2 pts[4] = {a, b, c, d};
  float cr[4];
  for (int k = 0; k < 4; ++k) {
    Vector2 from = pts[k];
    Vector2 to = pts[(k + 1) % 4];
    cr[k] = Vector2::Cross(to - from, Vector2(p) - from);
  }
  // Compares every pair, not just neighbours, because zero agrees with both signs: +, 0, -, 0
  // passes between neighbours but fails for the first and third. Either winding order works.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (!SameSign(cr[i], cr[j])) return false;
  return true;
}

bool ShapeTests::InHalfCircle(Vector3 a0, Vector3 a1, Vector3 a2, Vector3 p) {
  if (Vector3::Distance(p, a2) > Vector3::Distance(a2, a0)) return false;
  // With a2 at (0,0) and a1 at (1,0), the point (0,0.5) gives 0.5 and is inside; the diameter
  // itself gives 0 and counts too.
  return Vector2::Cross(Vector2(a1) - Vector2(a2), Vector2(p) - Vector2(a1)) >= 0;
}

}  // namespace game
