#pragma once
// HomeSpringTreasureButton: the home button of the spring treasure: its countdown while the event runs, "Event End" otherwise.

#include <string>

#include "game/frontend/home_feature_button.h"
#include "game/profile/time_count_module.h"
namespace game {

class HomeSpringTreasureButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;
  /// The event runs (its counter is counting).
  bool running() const;
  void OnDisable() override;
  void OnDestroy() override;
 private:
  engine::EventHandle m_tick = 0, m_done = 0;
  TimeCountModule* m_counter = nullptr;
 public:
  std::string TypeName() const override { return "HomeSpringTreasureButton"; }
};

}  // namespace game
