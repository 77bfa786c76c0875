#pragma once
// DailyQuestType: the kinds of daily quest; the numbers are stored in saves and the names are text keys.

#include <cstdint>
#include <string>

namespace game {

enum class DailyQuestType : int32_t {
  LOGIN_GAME = 0,
  PLAY_DAILY_CHALLENGE = 1,
  USE_X_BOOSTERS = 2,
  WIN_X_GAMES = 3,
  WIN_X_GAMES_IN_A_ROW = 4,
};

/// The enumerator's name ("WIN_X_GAMES"), which is also the quest's localization key.
std::string DailyQuestTypeText(DailyQuestType type);

}  // namespace game
