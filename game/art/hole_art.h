#pragma once
// HoleArt: the holes of the game — backdrop sockets that hold screws (one look per board skin), the see-through
// holes cut into boards (transparent centre, rim drawn over the wood) with their mask, and the tintable
// holes of the colour-sort mode.

#include "engine/raster/image.h"

namespace game {

class HoleArt {
 public:
  /// Number of backdrop hole looks (one per board skin).
  static int SkinCount();
  /// A socket in the backdrop: raised rim, dark bore with inner shadow; `sizePx` square.
  static engine::Image BackdropHole(int skinIndex, int sizePx);
  /// The rim of a hole cut into a board: dark wall and chamfer in black/white so it suits any board colour;
  /// transparent inside InnerRadius.
  static engine::Image BoardHole(int sizePx);
  /// White disc the size of the board hole's see-through part (for the sprite mask).
  static engine::Image BoardHoleMask(int sizePx);
  /// Radius of the see-through part of BoardHole as a fraction of `sizePx`.
  static float InnerRadiusFraction();
  /// A hole with a near-white rim meant to be tinted with the hole's colour.
  static engine::Image TintableHole(int sizePx);
};

}  // namespace game
