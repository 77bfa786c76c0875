#pragma once
// HandTut: one placement of the tutorial hand; no level entry produces it.

#include "game/level_format/xyz.h"

namespace game {

struct HandTut {
  /// World position, units.
  XYZ pos;
  /// Scale factors.
  XYZ scale;
  /// Euler angles, degrees.
  XYZ rot;
  /// Tutorial step this placement belongs to.
  int step = 0;

  bool operator==(const HandTut&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
    v("step", step);
  }
};

}  // namespace game
