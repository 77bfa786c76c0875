#pragma once
// HomeDailyChallengeButton: the home button of the challenge calendar: a badge while today's challenge is not won.

#include <string>

#include "game/frontend/home_feature_button.h"
namespace game {

class HomeDailyChallengeButton : public HomeFeatureButton {
 public:
  void Refresh() override;
  void OnTap() override;

 public:
  std::string TypeName() const override { return "HomeDailyChallengeButton"; }
};

}  // namespace game
