#pragma once
// Board: one board entry of a level file ("board:<kind>~~{...}").

#include <string>

#include "game/level_format/slice_board.h"
#include "game/level_format/xyz.h"

namespace game {

struct Board {
  /// World position of the board's centre, units; z is ignored (boards stand at z = 0).
  XYZ pos;
  /// Scale factors of the board; with `sliced` they stretch the outline instead.
  XYZ scale;
  /// Euler angles, degrees.
  XYZ rot;
  /// Stacking layer from 0: drawing order layer + 5, physics layer layer + 7.
  int layer = 0;
  /// Material resource name under "Wexo\MaterialsBoard\"; empty for none.
  std::string material;
  /// Nine-sliced sprite size, units; (0, 0) means not sliced.
  SliceBoard sliced;
  /// 1: a bomb is fixed to this board; any other value: none.
  int bomb = 0;
  /// Local position of that bomb on the board, units.
  XYZ bombPosition;
  /// Local scale of that bomb.
  XYZ boomScale;

  bool operator==(const Board&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
    v("layer", layer);
    v("material", material);
    v("sliced", sliced);
    v("bomb", bomb);
    v("bombPosition", bombPosition);
    v("boomScale", boomScale);
  }
};

}  // namespace game
