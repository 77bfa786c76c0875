#pragma once
// SpringTreasureDataModule: one step of the treasure ladder — free or bought, and what it pays.

#include <string>
#include <vector>

#include "game/profile/item_reward_module.h"

namespace game {

struct SpringTreasureDataModule {
  /// A bought step.
  bool isIAP = false;
  /// The product of a bought step ("endless_1", ...).
  std::string productName;
  std::vector<ItemRewardModule> rewards;
};

}  // namespace game
