#pragma once
// Key: a key lying on the board area ("spr:key").

#include "game/level_format/xyz.h"

namespace game {

struct Key {
  /// World position, units.
  XYZ pos;
  /// Scale factors.
  XYZ scale;
  /// Euler angles, degrees.
  XYZ rot;
  /// Read but not used: keys are always drawn at order 100.
  int layer = 0;

  bool operator==(const Key&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
    v("layer", layer);
  }
};

}  // namespace game
