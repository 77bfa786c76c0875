/*
 * Turns a quest type into its text key through a plain switch.
 */
#include "game/profile/daily_quest_type.h"

namespace game {

std::string DailyQuestTypeText(DailyQuestType type) {
  switch (type) {
    case DailyQuestType::LOGIN_GAME: return "LOGIN_GAME";
    case DailyQuestType::PLAY_DAILY_CHALLENGE: return "PLAY_DAILY_CHALLENGE";
    case DailyQuestType::USE_X_BOOSTERS: return "USE_X_BOOSTERS";
    case DailyQuestType::WIN_X_GAMES: return "WIN_X_GAMES";
    case DailyQuestType::WIN_X_GAMES_IN_A_ROW: return "WIN_X_GAMES_IN_A_ROW";
  }
  // Reached by a number outside the enum: 7 comes back as "7".
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace game
