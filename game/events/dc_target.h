#pragma once
// Dc_target: one milestone of the challenge calendar's bar — the days won it needs, its rewards, its tick and the
// bubble that describes it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routines.h"
#include "game/profile/item_reward_module.h"

namespace engine::ui {
class Image;
}

namespace game {

class Dc_target : public engine::Component {
 public:
  /// Seconds the bubble stays.
  static constexpr float kBubbleSeconds = 2.0f;

  int32_t targetValue = 0;
  std::vector<ItemRewardModule> Rewards;
  engine::GameObject* tick = nullptr;
  /// The description bubble.
  engine::GameObject* desc = nullptr;
  engine::ui::Image* ibg = nullptr;
  /// The reward icons, in reward order (a skin already owned hides its icon).
  std::vector<engine::GameObject*> rewardIcons;

  /// Lit (colour 1) or darkened (0.7 grey).
  void SetLit(bool lit);
  void ShowTick(bool on);
  /// A tap: the bubble for two seconds (a new tap starts the two seconds again).
  void OnClick();

  void Start() override;
  void OnEnable() override;
  std::string TypeName() const override { return "Dc_target"; }

 private:
  engine::InvokeHandle m_hide = 0;
};

}  // namespace game
