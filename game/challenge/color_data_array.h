#pragma once
// ColorDataArray: the colour table section of a challenge day file.

#include <vector>

#include "game/level_format/color_wexo.h"

namespace game {

struct ColorDataArray {
  /// Colours numbered from 0 in order; the number is the colour id the holes use.
  std::vector<ColorWexo> colors;

  template <class V>
  void Fields(V& v) {
    v("colors", colors);
  }
};

}  // namespace game
