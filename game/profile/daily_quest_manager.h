#pragma once
// DailyQuestManager: the configured daily quests and the start of each day's quest list.

#include <vector>

#include "game/profile/daily_quest_module.h"
#include "game/profile/singleton.h"

namespace game {

class DailyQuestManager : public Singleton<DailyQuestManager> {
 public:
  /// The configured quests, in the order they are shown: type, target, reward and starting progress.
  std::vector<DailyQuestModule> DailyQuestData = DefaultQuests();

  /// Starts today's quests: the badge count returns to 0, DailyQuests becomes a copy of the configured list and
  /// every badge chest closes (one claimed flag per configured quest). Uses the built-in list when no manager is
  /// in the scene.
  static void CreateTodayQuest();

  /// Five quests of 20 badges each, so chests at 20, 40, ... 100 badges can all be reached in one day.
  static std::vector<DailyQuestModule> DefaultQuests();
};

}  // namespace game
