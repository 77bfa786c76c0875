#pragma once
// ItemEffectArea: optional tuning of the reward burst around its start point.

#include <cstdint>

namespace game {

struct ItemEffectArea {
  /// Offsets of the burst around the start point, canvas units.
  float xMIN = -150, xMAX = 150, yMIN = -150, yMAX = 150;
  /// Kept for content; the flight speed is fixed.
  float speed = 1;
  /// Overshoot of the final in-back flight.
  int32_t easeOvershot = 2;
};

}  // namespace game
