#pragma once
// HomeVIPButton: the home button of VIP: a badge while a running subscription's daily reward is unclaimed; a tap shows the shop page.

#include <string>

#include "game/frontend/home_feature_button.h"
namespace game {

class HomeVIPButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;

 public:
  std::string TypeName() const override { return "HomeVIPButton"; }
};

}  // namespace game
