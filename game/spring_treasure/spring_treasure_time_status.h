#pragma once
// SpringTreasureTimeStatus: where the weekly treasure stands on the calendar.

#include <string>

namespace game {

enum class SpringTreasureTimeStatus { IN_EVENT = 0, WAITING_NEXT_SEASON = 1, ERROR = 2 };

std::string SpringTreasureTimeStatusText(SpringTreasureTimeStatus s);

}  // namespace game
