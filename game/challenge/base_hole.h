#pragma once
// BaseHole: one coloured hole of a challenge day file.

#include "game/level_format/xyz.h"

namespace game {

struct BaseHole {
  /// World position of the hole.
  XYZ pos;
  /// Colour id: index into the day's colour table.
  int id = 0;

  bool operator==(const BaseHole&) const = default;
  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("id", id);
  }
};

}  // namespace game
