#pragma once
// HomeRemoveAdsButton: the home button of the remove-ads offer: hidden once both ad purchases are owned.

#include <string>

#include "game/frontend/home_feature_button.h"
namespace game {

class HomeRemoveAdsButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;
  void Start() override;
 public:
  std::string TypeName() const override { return "HomeRemoveAdsButton"; }
};

}  // namespace game
