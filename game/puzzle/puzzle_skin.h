#pragma once
// PuzzleSkin: the skin pictures new nails and holes take (the screw, its foot colour, the hole). The skin lookup of
// the game scene writes them when the scene starts; until then nails and holes keep their template's look.

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace game {

struct PuzzleSkin {
  /// Screw head and outline of the current screw skin.
  static inline engine::Sprite CurrentCrew;
  /// Foot colour of the current screw skin.
  static inline engine::Color ColorCurrentCrew = engine::Color::White();
  /// Hole picture of the current board skin.
  static inline engine::Sprite SpriteCurrentHole;
  /// Picture of the current board skin (the panel behind the holes).
  static inline engine::Sprite CurrentBoard;
};

}  // namespace game
