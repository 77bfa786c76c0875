#pragma once
// Hint: where a hint label stands and which text it shows (the text is the localization key `hintId`).

#include <string>

#include "game/level_format/xyz.h"

namespace game {

struct Hint {
  /// World position of the label's centre, units.
  XYZ pos;
  /// Scale factors.
  XYZ scale;
  /// Euler angles, degrees.
  XYZ rot;
  /// Localization key of the text.
  std::string hintId;

  bool operator==(const Hint&) const = default;

  template <class V>
  void Fields(V& v) {
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
    v("hintId", hintId);
  }
};

}  // namespace game
