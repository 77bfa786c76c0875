#pragma once
// ButtonFunctionReplay: the replay booster (difficult stage only); restarts the level 0.75 s after payment unless
// the level ends first.

#include "engine/routine/routines.h"
#include "game/boosters/booster_button.h"

namespace game {

class ButtonFunctionReplay : public BoosterButton {
 public:
  static constexpr float kDelay = 0.75f;
  std::string BoosterName() const override { return "replay"; }
  void Active() override;
  void Awake() override;
  /// Shown only for the difficult stage: showing it is that stage's start.
  void OnEnable() override;
  /// A paid replay waits to happen.
  bool pending() const { return m_pending; }
  std::string TypeName() const override { return "ButtonFunctionReplay"; }

 protected:
  void Setup() override { ActiveFunction(); }
  /// The end of the level also cancels a replay still waiting.
  void LevelEnd() override;

 private:
  engine::InvokeHandle m_delayed = 0;
  bool m_pending = false;
};

}  // namespace game
