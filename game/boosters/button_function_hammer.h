#pragma once
// ButtonFunctionHammer: the hammer booster; offered from the first move of each level on.

#include "game/boosters/booster_button.h"

namespace game {

class ButtonFunctionHammer : public BoosterButton {
 public:
  std::string BoosterName() const override { return "hammerStr"; }
  void Active() override;
  void DisActiveFunction() override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ButtonFunctionHammer"; }

 protected:
  /// Disabled until the level's first move.
  void Setup() override;

 private:
  void FirstMove();
  void DropMoveWatch();
  engine::EventHandle m_move = 0;
};

}  // namespace game
