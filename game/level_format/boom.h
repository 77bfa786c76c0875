#pragma once
// Boom: a bomb entry ("spr:boom") counting moves or seconds.

#include <limits>
#include <string>

#include "game/level_format/type_boom.h"
#include "game/level_format/xyz.h"

namespace game {

struct Boom {
  /// World position, units.
  XYZ pos;
  /// Scale factors.
  XYZ scale;
  /// "Move" (counts moves) or "Timer" (counts seconds); see TypeBoom.
  std::string type;
  /// Moves before a "Move" bomb explodes.
  int Alive = 0;
  /// Seconds before a "Timer" bomb explodes; its count starts at TimeDeath + 1.
  int TimeDeath = 0;
  /// Read but not used.
  int Force = 0;

  /// The bomb kind named by `type`; false when the name is neither "Move" nor "Timer".
  bool TryGetType(TypeBoom& out) const { return TryParseTypeBoom(type, out); }
  /// The number the bomb's counter starts at: TimeDeath + 1 for Timer, Alive for Move.
  int StartCount(TypeBoom kind) const {
    // TimeDeath + 1 saturates: the largest int must not wrap into a count that has already run out.
    if (kind != TypeBoom::Timer) return Alive;
    return TimeDeath < std::numeric_limits<int>::max() ? TimeDeath + 1 : TimeDeath;
  }
  bool operator==(const Boom&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("type", type);
    v("Alive", Alive);
    v("TimeDeath", TimeDeath);
    v("Force", Force);
  }
};

}  // namespace game
