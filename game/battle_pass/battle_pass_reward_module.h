#pragma once
// BattlePassRewardModule: one level of the pass — the tickets it needs and its free and master-pass rewards.

#include <cstdint>

#include "game/profile/item_name.h"
#include "game/profile/item_reward_module.h"

namespace game {

/// A reward as the pass's table stores it (item code and amount).
struct BattlePassRewardLine {
  ItemName name = ItemName::COIN;
  int32_t value = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("value", value);
  }
  ItemRewardModule ToReward() const { return ItemRewardModule{nullptr, name, value}; }
};

struct BattlePassRewardModule {
  /// Kept for content; the row's index is its level.
  int32_t Level = 0;
  /// Tickets needed at this level.
  int32_t requestValue = 0;
  BattlePassRewardLine FreeReward;
  BattlePassRewardLine VIPReward;
  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("requestValue", requestValue);
    v("FreeReward", FreeReward);
    v("VIPReward", VIPReward);
  }
};

}  // namespace game
