#pragma once
// HomeBattlePassButton: the home button of the battle pass: its season countdown; opens the pass over a full black backdrop.

#include <string>

#include "game/frontend/home_feature_button.h"
#include "game/profile/time_count_module.h"
namespace game {

class HomeBattlePassButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;
  void OnDisable() override;
  void OnDestroy() override;
 private:
  void Follow();
  engine::EventHandle m_tick = 0, m_item = 0;
  TimeCountModule* m_counter = nullptr;
 public:
  std::string TypeName() const override { return "HomeBattlePassButton"; }
};

}  // namespace game
