#pragma once
// ButtonFunctionBack: the undo booster. Offered after every move; taken away by an undo, at level start and end,
// when a bomb explodes and when a nail is pulled out (a pulled nail stays out).

#include "game/boosters/booster_button.h"

namespace game {

class ButtonFunctionBack : public BoosterButton {
 public:
  std::string BoosterName() const override { return "undoStr"; }
  void Active() override;
  /// Takes the undo away until the next move (a bomb went off).
  static void DisableUndo();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// An object made inactive and never woken is freed without OnDestroy: the cached instance is dropped here too.
  ~ButtonFunctionBack() override;
  std::string TypeName() const override { return "ButtonFunctionBack"; }

 protected:
  void Setup() override { DisActiveFunction(); }

 private:
  engine::EventHandle m_move = 0, m_pulled = 0;
  static inline ButtonFunctionBack* s_instance = nullptr;
};

}  // namespace game
