#pragma once
// SliceBoard: the nine-sliced size of a board's sprite; (0, 0) means not sliced.

#include "engine/core/math.h"

namespace game {

struct SliceBoard {
  /// Sliced sprite width, world units (before the sprite's own scale).
  float x = 0;
  /// Sliced sprite height, world units.
  float y = 0;

  /// A board is sliced when either component is non-zero.
  bool IsSliced() const { return x != 0 || y != 0; }
  engine::Vector2 ToVector2() const { return {x, y}; }
  bool operator==(const SliceBoard&) const = default;

  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
  }
};

}  // namespace game
