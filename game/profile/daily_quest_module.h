#pragma once
// DailyQuestModule: one of today's quests with its progress, as the save record keeps it.

#include <cstdint>

#include "game/profile/daily_quest_type.h"

namespace game {

struct DailyQuestModule {
  /// The quest.
  DailyQuestType questType = DailyQuestType::LOGIN_GAME;
  /// Target count.
  int32_t require = 0;
  /// Progress, 0..require.
  int32_t progress = 0;
  /// The badges were claimed.
  bool claimed = false;
  /// Badges paid on claim.
  int32_t reward = 0;

  template <class V>
  void Fields(V& v) {
    v("questType", questType);
    v("require", require);
    v("progress", progress);
    v("claimed", claimed);
    v("reward", reward);
  }
};

}  // namespace game
