#pragma once
// ButtonFunctionNailPull: the pull-a-nail booster; offered for the whole level.

#include "game/boosters/booster_button.h"

namespace game {

class ButtonFunctionNailPull : public BoosterButton {
 public:
  std::string BoosterName() const override { return "screwStr"; }
  void Active() override;
  void Awake() override;
  std::string TypeName() const override { return "ButtonFunctionNailPull"; }

 protected:
  void Setup() override { ActiveFunction(); }
  void LevelEnd() override;
};

}  // namespace game
