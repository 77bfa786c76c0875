/*
 * Decides whether a sector offers its one-time prize or its normal one, and switches the two
 * widget groups to match.
 */
#include "game/lucky_spin/spin_element.h"

#include "engine/core/game_object.h"
#include "game/profile/item_manager.h"
#include "game/profile/item_reward_ui.h"

namespace game {

bool SpinElement::ShowsFirstTime() const {
  return RewardFirstTime.has_value() && !ItemManager::IsItemUnlocked(RewardFirstTime->name, RewardFirstTime->value);
}

void SpinElement::Draw() {
  const bool first = ShowsFirstTime();
  if (groupRewardFirstTime) groupRewardFirstTime->SetActive(first);
  if (groupRewardNormal) groupRewardNormal->SetActive(!first);
  if (uiFirstTime && RewardFirstTime) uiFirstTime->SetReward(*RewardFirstTime);
  // Reward may hold several items, but only the first is displayed.
  if (uiNormal && !Reward.empty()) uiNormal->SetReward(Reward.front());
}

}  // namespace game
