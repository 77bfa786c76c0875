#pragma once
// TimeCountName: the named countdowns of the live events.

#include <cstdint>

namespace game {

enum class TimeCountName : int32_t {
  Battle_Pass = 0,              ///< end of the current battle-pass season
  Spring_Treasure = 1,          ///< end of the spring-treasure season
  Battle_Pass_Next_Season = 2,  ///< start of the next battle-pass season
};

}  // namespace game
