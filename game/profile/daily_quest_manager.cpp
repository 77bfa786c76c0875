#include "game/profile/daily_quest_manager.h"

#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {

std::vector<DailyQuestModule> DailyQuestManager::DefaultQuests() {
  return {
      {DailyQuestType::LOGIN_GAME, 1, 0, false, 20},
      {DailyQuestType::PLAY_DAILY_CHALLENGE, 1, 0, false, 20},
      {DailyQuestType::USE_X_BOOSTERS, 3, 0, false, 20},
      {DailyQuestType::WIN_X_GAMES, 5, 0, false, 20},
      {DailyQuestType::WIN_X_GAMES_IN_A_ROW, 3, 0, false, 20},
  };
}

void DailyQuestManager::CreateTodayQuest() {
  const DailyQuestManager* manager = InstanceIfAny();
  const std::vector<DailyQuestModule> configured = manager != nullptr ? manager->DailyQuestData : DefaultQuests();
  ItemManager::SetItemValue(ItemName::DAILY_QUEST_BADGE, 0);
  DataSaveModule& d = GameManager::dataSave();
  d.DailyQuests = configured;
  d.DailyQuestTargetClaimedStatus.assign(configured.size(), false);
}

}  // namespace game
