#pragma once
// ConvexDecomposition: splits simple polygon outlines into convex pieces small enough for the physics shapes.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ConvexDecomposition {
 public:
  /// Most vertices one convex piece may have.
  static constexpr int kMaxVertices = 8;

  /// Splits a simple polygon (either winding, no self-intersection) into convex pieces of 3..maxVertices points,
  /// counter-clockwise. Duplicate and collinear points are dropped first. Ear clipping, then Hertel-Mehlhorn
  /// merging of neighbouring pieces while the union stays convex and small enough. Returns false (and leaves
  /// pieces empty, error set) for fewer than 3 distinct points, zero area or a self-intersecting outline.
  static bool Decompose(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces,
                        std::string* error = nullptr, int maxVertices = kMaxVertices);

  /// Twice the signed area (counter-clockwise positive).
  static float SignedArea2(const std::vector<Vector2>& polygon);
  /// Strictly convex, counter-clockwise, no repeated points.
  static bool IsConvex(const std::vector<Vector2>& polygon);
  /// Removes consecutive duplicates (within epsilon) and collinear points.
  static std::vector<Vector2> Clean(const std::vector<Vector2>& outline, float epsilon = 1e-6f);
  /// True when two non-adjacent edges cross or touch.
  static bool SelfIntersects(const std::vector<Vector2>& polygon);
};

}  // namespace engine
