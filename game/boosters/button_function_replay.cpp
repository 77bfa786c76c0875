/*
 * Restarts the level a short delay after payment, through a timed call that a second payment
 * replaces and the level's end cancels.
 */
#include "game/boosters/button_function_replay.h"

#include "game/puzzle/level_controller.h"

namespace game {

void ButtonFunctionReplay::Awake() {
  BoosterButton::Awake();
  DisActiveFunction();
}

void ButtonFunctionReplay::OnEnable() {
  BoosterButton::OnEnable();
  usedInt = 0;
  ActiveFunction();
}

void ButtonFunctionReplay::Active() {
  engine::Routines::CancelInvoke(m_delayed);
  m_pending = true;
  m_delayed = engine::Routines::Invoke(this, kDelay, [this] {
    m_delayed = 0;
    if (LevelController* flow = LevelController::get_Instance()) flow->ResetLevel();
    // Counted after the reset, so a level start raised inside ResetLevel() could not clear this
    // use.
    usedInt += 1;
    m_pending = false;
  });
}

void ButtonFunctionReplay::LevelEnd() {
  engine::Routines::CancelInvoke(m_delayed);
  m_delayed = 0;
  m_pending = false;
  DisActiveFunction();
}

}  // namespace game
