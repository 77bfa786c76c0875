#pragma once
// POPUP_SPIN_REWARD: a panel that lists reward lines, drawn smaller the more lines it holds. Nothing in the game
// opens it yet.

#include <string>
#include <vector>

#include "game/frontend/popup_base.h"
#include "game/profile/item_reward_module.h"

namespace engine {
class Transform;
}

namespace game {

class ItemRewardUI;

class POPUP_SPIN_REWARD : public PopupBase {
 public:
  std::vector<ItemRewardUI*> RewardItems;
  /// What the lines are scaled under (the line widgets' parent when unset).
  engine::Transform* holder = nullptr;

  /// Scale for a count of lines: 1 → 1.0, 2 → 0.85, 3 → 0.7, 4 → 0.55, 5 → 0.45, more (or none) → 1.0.
  static float ScaleFor(size_t lines);
  /// Fills the first lines, hides the rest and scales the group; lines past the widgets are dropped with a log.
  void Show(const std::vector<ItemRewardModule>& rewards);
  std::string TypeName() const override { return "POPUP_SPIN_REWARD"; }
};

}  // namespace game
