/*
 * Builds the default reward table of the tower.
 */
#include "game/win_streak/win_streak_database.h"

namespace game {

std::vector<WinStreakRewardDataModule> WinStreakDatabase::DefaultRewards() {
  std::vector<WinStreakRewardDataModule> out;
  // Integer division steps the tickets: level 10 gives 50 coins and 1 ticket, level 100 gives 500
  // and 6.
  for (int level = 10; level <= 100; level += 10)
    out.push_back({level, {{nullptr, ItemName::COIN, level * 5}, {nullptr, ItemName::TICKET_MAGIC, level / 20 + 1}}});
  return out;
}

}  // namespace game
