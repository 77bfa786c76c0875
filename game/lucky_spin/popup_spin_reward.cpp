/*
 * Fits a list of rewards into a fixed set of line widgets, then shrinks their common group to suit
 * the number of rewards.
 */
#include "game/lucky_spin/popup_spin_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/profile/item_reward_ui.h"

namespace game {

float POPUP_SPIN_REWARD::ScaleFor(size_t lines) {
  switch (lines) {
    case 1: return 1.0f;
    case 2: return 0.85f;
    case 3: return 0.7f;
    case 4: return 0.55f;
    case 5: return 0.45f;
    default: return 1.0f;
  }
}

void POPUP_SPIN_REWARD::Show(const std::vector<ItemRewardModule>& rewards) {
  if (rewards.size() > RewardItems.size())
    engine::Log::Warning("POPUP_SPIN_REWARD: " + std::to_string(rewards.size()) + " rewards for " +
                         std::to_string(RewardItems.size()) + " lines; the rest are not shown");
  for (size_t i = 0; i < RewardItems.size(); ++i) {
    if (!RewardItems[i]) continue;
    // Switches lines off as well as on, so that none linger from an earlier, longer list.
    RewardItems[i]->gameObject()->SetActive(i < rewards.size());
    if (i < rewards.size()) RewardItems[i]->SetReward(rewards[i]);
  }
  engine::Transform* group = holder;
  // The first widget's parent stands in for all of them, so without a holder the lines need to
  // share one parent.
  if (!group && !RewardItems.empty() && RewardItems[0]) group = RewardItems[0]->transform()->parent();
  const float s = ScaleFor(rewards.size());
  if (group) group->SetLocalScale({s, s, 1});
}

}  // namespace game
