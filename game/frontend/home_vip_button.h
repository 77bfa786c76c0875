#pragma once
// HomeVIPButton: the home button of VIP: a badge while a running subscription's daily reward is unclaimed; a tap shows the shop page.

#include <functional>
#include <string>

#include "game/frontend/home_feature_button.h"
namespace game {

class HomeVIPButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;
  /// The shop's list position for the VIP cells.
  static constexpr float kShopScrollPos = 0.11f;
  /// Tells the shop page where to open (installed by the home scene with the shop).
  static inline std::function<void(float)> openShopAt;

 public:
  std::string TypeName() const override { return "HomeVIPButton"; }
};

}  // namespace game
