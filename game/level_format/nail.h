#pragma once
// Nail: a nail entry ("savable:nail") or a hidden-nail point ("savable:nailhidden").

#include "game/level_format/xyz.h"

namespace game {

struct Nail {
  /// World position, units.
  XYZ pos;
  /// Scale; the nail is drawn at (x * 1.35, y * 1.35, z) and board holes are sized from it.
  XYZ scale;
  /// Euler angles, degrees.
  XYZ rot;

  /// The scale a placed nail is drawn with.
  engine::Vector3 DrawnScale() const { return {scale.x * 1.35f, scale.y * 1.35f, scale.z}; }
  bool operator==(const Nail&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
  }
};

}  // namespace game
