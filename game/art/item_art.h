#pragma once
// ItemArt: the level's small objects — padlock, key (both near-white so the lock colour cycle can tint them),
// bombs (move, timer and the bomb fixed to boards), the lit-fuse spark and the "AD" marker on ad-locked holes.

#include "engine/raster/image.h"

namespace game {

class ItemArt {
 public:
  /// Padlock, `sizePx` square, light silver so a tint colours it.
  static engine::Image Lock(int sizePx);
  /// Key lying diagonally (bow upper left), light silver for tinting.
  static engine::Image Key(int sizePx);
  /// Round black bomb with fuse and spark; its face leaves room for a light countdown number.
  static engine::Image MoveBomb(int sizePx);
  /// Red bomb with a clock dial; the dial's lower half leaves room for a dark countdown number.
  static engine::Image TimerBomb(int sizePx);
  /// Bomb strapped to a board: a banded charge with a warning light and an unlit fuse (tip at 68 %, 9 % from the top left).
  static engine::Image BoardBomb(int sizePx);
  /// Bright spark of a burning fuse (additive-looking glow on transparency).
  static engine::Image FuseSpark(int sizePx);
  /// Round video badge with a play sign and "AD" on a pill.
  static engine::Image AdMarker(int sizePx);
};

}  // namespace game
