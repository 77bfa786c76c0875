#pragma once
// TimeCountModule: one running countdown, with the callbacks of everyone showing it.

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "game/profile/time_count_name.h"

namespace game {

struct TimeCountModule {
  TimeCountName name = TimeCountName::Battle_Pass;
  /// Seconds left.
  int64_t timeRemain = 0;
  /// Raised once when the count reaches zero.
  engine::Event<> onComplete;
  /// Raised at every step with the seconds left and their display text.
  engine::Event<int64_t, std::string> onTick;
};

}  // namespace game
