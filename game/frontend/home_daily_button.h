#pragma once
// HomeDailyButton: the home button of daily rewards and quests: a badge while anything of today is left to claim.

#include <string>

#include "game/frontend/home_feature_button.h"
namespace game {

class HomeDailyButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;
  void OnDestroy() override;
 private:
  engine::EventHandle m_close = 0, m_item = 0, m_quest = 0, m_chest = 0;
 public:
  std::string TypeName() const override { return "HomeDailyButton"; }
};

}  // namespace game
