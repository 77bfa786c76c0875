#pragma once
// HomeSpringTreasureButton: the home button of the spring treasure: its countdown while the event runs, "Event End" otherwise.

#include <memory>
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
  // Held weakly: the event's counter can be dropped (a restart, a counter that ran out) while the button lives.
  std::weak_ptr<TimeCountModule> m_counter;
 public:
  std::string TypeName() const override { return "HomeSpringTreasureButton"; }
};

}  // namespace game
