#pragma once
// AppIconArt: the game's application icon — a wooden board hanging from one screw on the game's backdrop, with the
// free hole it is waiting for, on a rounded tile. Painted from the same art as the game, at any size.

#include "engine/raster/image.h"

namespace game {

class AppIconArt {
 public:
  /// The icon, `sizePx` square (at least 16); the tile leaves a small transparent margin for its shadow.
  static engine::Image Icon(int sizePx);
};

}  // namespace game
