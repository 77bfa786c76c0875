#pragma once
// SpinElement: one prize sector of a wheel — its weight, its prize and the one-time prize it shows until owned.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/profile/item_reward_module.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemRewardUI;

class SpinElement : public engine::Component {
 public:
  /// Relative chance of this sector.
  int32_t Weight = 1;
  /// The normal prize.
  std::vector<ItemRewardModule> Reward;
  /// A one-time prize (normally a skin) shown while the player does not own it.
  std::optional<ItemRewardModule> RewardFirstTime;
  engine::GameObject* groupRewardNormal = nullptr;
  engine::GameObject* groupRewardFirstTime = nullptr;
  /// The reward widgets that show the prizes (optional).
  ItemRewardUI* uiNormal = nullptr;
  ItemRewardUI* uiFirstTime = nullptr;

  /// The one-time prize is set and not yet owned.
  bool ShowsFirstTime() const;
  /// Shows the one-time prize or the normal one.
  void Draw();
  void OnEnable() override { Draw(); }
  std::string TypeName() const override { return "SpinElement"; }
};

}  // namespace game
