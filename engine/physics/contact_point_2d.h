#pragma once
// ContactPoint2D: one point of a contact between two colliders, as seen from the receiving collider.

#include "engine/core/math.h"

namespace engine {

struct ContactPoint2D {
  /// Contact point, world units.
  Vector2 point;
  /// Unit surface normal pointing from the other collider towards the receiving one.
  Vector2 normal;
  /// Signed gap between the surfaces at this point, world units (negative = penetration).
  float separation = 0;
};

}  // namespace engine
