#pragma once
// HomeStarterPackButton: the home button of the starter pack offer: hidden once the pack is bought.

#include <string>

#include "game/frontend/home_feature_button.h"
namespace game {

class HomeStarterPackButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;
  void Start() override;
 public:
  std::string TypeName() const override { return "HomeStarterPackButton"; }
};

}  // namespace game
