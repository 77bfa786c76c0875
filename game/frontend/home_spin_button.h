#pragma once
// HomeSpinButton: the home button of the lucky spin: wins towards the next spin as "n/10" and a bar; opens at 10.

#include <string>

#include "game/frontend/home_feature_button.h"
namespace game {

class HomeSpinButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;
  /// The line shown for two seconds when the spin is not ready yet.
  engine::ui::Text* info = nullptr;
  void OnDestroy() override;
 private:
  engine::EventHandle m_item = 0;
 public:
  std::string TypeName() const override { return "HomeSpinButton"; }
};

}  // namespace game
