#pragma once
// XYZ: a point, rotation or scale as written in level files.

#include "engine/core/math.h"

namespace game {

struct XYZ {
  /// World units, degrees or a scale factor, depending on the field that holds it.
  float x = 0;
  /// As x.
  float y = 0;
  /// As x.
  float z = 0;

  engine::Vector3 ToVector3() const { return {x, y, z}; }
  static XYZ From(engine::Vector3 v) { return {v.x, v.y, v.z}; }
  /// True when any component is non-zero.
  bool IsNonZero() const { return x != 0 || y != 0 || z != 0; }
  bool operator==(const XYZ&) const = default;

  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
};

}  // namespace game
