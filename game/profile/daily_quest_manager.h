#pragma once
// DailyQuestManager: the configured daily quests, the start of each day's quest list, and the rules that move
// today's quests and badge chests (the callers are the level flow, boosters, the challenge and the daily reward).

#include <vector>

#include "engine/core/event.h"
#include "game/profile/daily_quest_module.h"
#include "game/profile/data_save_module.h"
#include "game/profile/singleton.h"

namespace game {

class DailyQuestManager : public Singleton<DailyQuestManager> {
 public:
  /// Badges per chest step of the home badge rule (chest i is ready at 20 × (i + 1) badges).
  static constexpr int kBadgesPerChest = 20;

  /// The configured quests, in the order they are shown: type, target, reward and starting progress.
  std::vector<DailyQuestModule> DailyQuestData = DefaultQuests();

  /// Raised after a raise, set or reset of a quest type (also when nothing changed).
  static engine::Event<DailyQuestType> OnDailyQuestValueChange;
  /// Raised with a chest id when the chest is claimed.
  static engine::Event<int> OnClaimTargetChest;

  /// Starts today's quests: the badge count returns to 0, DailyQuests becomes a copy of the configured list and
  /// every badge chest closes (one claimed flag per configured quest). Uses the built-in list when no manager is
  /// in the scene.
  static void CreateTodayQuest();

  /// Every unfinished quest of `type` gains `value` (kept within 0..require). Does not save: the next save of the
  /// record (a claim, a level end, a setting) carries it.
  static void RaiseDailyQuestValue(DailyQuestType type, int value);
  /// Every unfinished quest of `type` takes `value` (kept within 0..require). Does not save.
  static void SetDailyQuestValue(DailyQuestType type, int value);
  /// Every unfinished quest of `type` drops to 0 (a finished quest stays finished). Does not save.
  static void ResetDailyQuestValue(DailyQuestType type);
  /// Test operation: one more of `type`.
  static void RaiseDailyQuestValue(DailyQuestType type) { RaiseDailyQuestValue(type, 1); }

  /// The chest's claimed flag; an id the record has no flag for reads as not claimed.
  static bool IsClaimedTargetChest(int id);
  /// Sets the chest's claimed flag (the list grows for an id past its end) and raises OnClaimTargetChest. The
  /// flag reaches storage with the save made by the chest's reward grant.
  static void ClaimTargetChest(int id);
  /// A chest is ready by the badge rule, or a quest is complete and unclaimed.
  static bool GetDailyQuestNotiStatus();
  /// The same rule over a record (badges read from its wallet entry).
  static bool NotiStatus(const DataSaveModule& save);

  /// Marks a complete, unclaimed quest of today (by its place in DailyQuests) claimed and pays its badges through
  /// the wallet (which saves). False, changing nothing, for a quest out of range, unfinished or claimed.
  static bool ClaimQuest(size_t index);

  /// Five quests of 20 badges each, so chests at 20, 40, ... 100 badges can all be reached in one day.
  static std::vector<DailyQuestModule> DefaultQuests();
};

}  // namespace game
