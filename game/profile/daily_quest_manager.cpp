/*
 * Starts, advances and pays out the daily quests held in the record from GameManager::dataSave().
 * CreateTodayQuest fills the list; the raise, set and reset calls then go through
 * ChangeUnfinished, which clamps progress and notifies listeners. ClaimQuest turns a finished
 * quest into wallet badges, and NotiStatus weighs those badges against the chest steps.
 */
#include "game/profile/daily_quest_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.h"

#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {

engine::Event<DailyQuestType> DailyQuestManager::OnDailyQuestValueChange;
engine::Event<int> DailyQuestManager::OnClaimTargetChest;

namespace {
// Applies `next(progress)` to every unfinished quest of a type; a finished quest is frozen.
template <class F>
void ChangeUnfinished(DailyQuestType type, F next) {
  for (DailyQuestModule& q : GameManager::dataSave().DailyQuests) {
    if (q.questType != type || q.progress >= q.require) continue;
    // With require 5 and progress 4, a raise of 3 gives 7, stored as 5; the check above then skips
    // the quest. std::clamp needs low <= high, so a negative require counts as 0.
    q.progress = std::clamp(next(q.progress), 0, std::max(q.require, 0));
  }
  // Raised once, after the loop, so listeners find every matching quest already updated.
  DailyQuestManager::OnDailyQuestValueChange.Raise(type);
}
}  // namespace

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

void DailyQuestManager::RaiseDailyQuestValue(DailyQuestType type, int value) {
  // Widened so a huge raise cannot overflow before the clamp.
  ChangeUnfinished(type, [value](int p) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{p} + value, 0, INT32_MAX));
  });
}

void DailyQuestManager::SetDailyQuestValue(DailyQuestType type, int value) {
  ChangeUnfinished(type, [value](int) { return value; });
}

void DailyQuestManager::ResetDailyQuestValue(DailyQuestType type) {
  ChangeUnfinished(type, [](int) { return 0; });
}

bool DailyQuestManager::IsClaimedTargetChest(int id) {
  const std::vector<bool>& flags = GameManager::dataSave().DailyQuestTargetClaimedStatus;
  return id >= 0 && static_cast<size_t>(id) < flags.size() && flags[static_cast<size_t>(id)];
}

void DailyQuestManager::ClaimTargetChest(int id) {
  if (id < 0) {
    engine::Log::Warning("DailyQuestManager: chest id " + std::to_string(id) + " ignored");
    return;
  }
  std::vector<bool>& flags = GameManager::dataSave().DailyQuestTargetClaimedStatus;
  // The gap is filled with false: id 6 on five flags grows the list to seven and leaves chest 5
  // unclaimed.
  if (static_cast<size_t>(id) >= flags.size()) flags.resize(static_cast<size_t>(id) + 1, false);
  flags[static_cast<size_t>(id)] = true;
  OnClaimTargetChest.Raise(id);
}

bool DailyQuestManager::GetDailyQuestNotiStatus() { return NotiStatus(GameManager::dataSave()); }

bool DailyQuestManager::NotiStatus(const DataSaveModule& d) {
  int badges = 0;
  // Without a badge entry the count stays 0, so no chest is ready.
  for (const ItemSaveModule& item : d.Items)
    if (item.name == ItemName::DAILY_QUEST_BADGE) badges = item.value;
  // With 45 badges, chests 0 and 1 (20 and 40) are ready and chest 2 (60) is not; claimed ones are
  // passed over.
  for (size_t i = 0; i < d.DailyQuestTargetClaimedStatus.size(); ++i)
    if (badges >= kBadgesPerChest * static_cast<int>(i + 1) && !d.DailyQuestTargetClaimedStatus[i]) return true;
  return std::any_of(d.DailyQuests.begin(), d.DailyQuests.end(),
                     [](const DailyQuestModule& q) { return !q.claimed && q.progress >= q.require; });
}

bool DailyQuestManager::ClaimQuest(size_t index) {
  std::vector<DailyQuestModule>& quests = GameManager::dataSave().DailyQuests;
  if (index >= quests.size()) return false;
  DailyQuestModule& q = quests[index];
  if (q.claimed || q.progress < q.require) return false;
  // Set before the payout because RaiseItem saves: the flag and the badges reach storage together,
  // and a repeated call pays nothing.
  q.claimed = true;
  ItemManager::RaiseItem(ItemName::DAILY_QUEST_BADGE, q.reward, "Daily_Quest", ItemSourceType::Claim, "", true);
  return true;
}

}  // namespace game
