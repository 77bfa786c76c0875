#pragma once
// HomeBattlePassButton: the home button of the battle pass: its season countdown and a badge while a pass reward
// waits to be claimed; opens the pass over a full black backdrop.

#include <functional>
#include <memory>
#include <string>

#include "game/frontend/home_feature_button.h"
#include "game/profile/time_count_module.h"
namespace game {

class HomeBattlePassButton : public HomeFeatureButton {
 public:
  /// Whether a pass reward waits to be claimed (the battle pass installs it; none: no badge).
  static void SetBadgeRule(std::function<bool()> rule);
  void Refresh() override;
  void OnTap() override;
  void OnDisable() override;
  void OnDestroy() override;
 private:
  void Follow();
  engine::EventHandle m_tick = 0, m_item = 0, m_popupClose = 0;
  // The counter goes away when it completes or a season starts; it is held weakly so a stale one is never touched.
  std::weak_ptr<TimeCountModule> m_counter;
 public:
  std::string TypeName() const override { return "HomeBattlePassButton"; }
};

}  // namespace game
