#pragma once
// ChallengeColors: the two colour tables of the challenge — the hole colour of a file colour and the nail tint of a
// hole colour. Pure functions, so the tables are checked without a scene.

#include "engine/core/math.h"
#include "game/level_format/color_wexo.h"

namespace game {

class ChallengeColors {
 public:
  /// The hole colour of a file colour: the table's colour when its key ("1_0.8666667_0_1") is listed, else the
  /// file colour itself.
  static engine::Color HoleColor(const ColorWexo& file);
  /// The tint of a nail on a hole colour: the table's colour when the hole colour is listed (squared distance
  /// below 1e-10), else the hole colour.
  static engine::Color NailColor(engine::Color hole);
};

}  // namespace game
