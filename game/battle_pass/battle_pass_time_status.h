#pragma once
// BattlePassTimeStatus: where the calendar stands in the pass's cycle of seasons.

#include <cstdint>

namespace game {

enum class BattlePassTimeStatus : int32_t {
  IN_EVENT = 0,
  WAITING_NEXT_SEASON = 1,
};

}  // namespace game
