#pragma once
// Bg: the background decoration entry ("savable:bg").

#include "game/level_format/xyz.h"

namespace game {

struct Bg {
  /// World position, units.
  XYZ pos;
  /// Scale factors.
  XYZ scale;
  /// Euler angles, degrees.
  XYZ rot;

  bool operator==(const Bg&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
  }
};

}  // namespace game
