#pragma once
// WinStreakDatabase: the win-streak tower's reward table — which tower height carries which rewards.

#include <cstdint>
#include <vector>

#include "game/profile/item_reward_module.h"

namespace game {

struct WinStreakRewardDataModule {
  /// Tower height of the reward.
  int32_t level = 0;
  std::vector<ItemRewardModule> Rewards;
};

struct WinStreakDatabase {
  std::vector<WinStreakRewardDataModule> RewardData = DefaultRewards();
  /// Rewards every ten floors, growing with the height.
  static std::vector<WinStreakRewardDataModule> DefaultRewards();
};

}  // namespace game
