#pragma once
// Bounds2D: an axis-aligned box in world units (collider bounds, query areas).

#include "engine/core/math.h"

namespace engine {

struct Bounds2D {
  /// Centre of the box, world units.
  Vector2 center;
  /// Full width and height, world units (zero for an empty box).
  Vector2 size;

  constexpr Bounds2D() = default;
  constexpr Bounds2D(Vector2 c, Vector2 s) : center(c), size(s) {}
  static constexpr Bounds2D FromMinMax(Vector2 lo, Vector2 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  constexpr Vector2 extents() const { return size * 0.5f; }
  constexpr Vector2 min() const { return center - extents(); }
  constexpr Vector2 max() const { return center + extents(); }
  /// Closed test: points on the border are inside.
  constexpr bool Contains(Vector2 p) const {
    Vector2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
  constexpr bool Intersects(const Bounds2D& o) const {
    Vector2 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y;
  }
  constexpr bool operator==(const Bounds2D&) const = default;
};

}  // namespace engine
