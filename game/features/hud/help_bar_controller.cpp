/*
 * Resizes the booster bar and toggles its replay button each time a level starts, while the
 * component is enabled.
 */
#include "game/features/hud/help_bar_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/puzzle/level_controller.h"

namespace game {

void HelpBarController::OnEnable() {
  m_startHandle = LevelController::EventStartGame().Subscribe([this] { Setup(); });
}

void HelpBarController::OnDisable() { LevelController::EventStartGame().Unsubscribe(m_startHandle); }

void HelpBarController::Setup() {
  LevelController* flow = LevelController::get_Instance();
  // Difficulty 1 is the hard stage; any other value, or no level controller, gives the easy
  // layout.
  bool hard = flow && flow->LevelDifficule == 1;
  if (ButtonReplay) ButtonReplay->SetActive(hard);
  if (rectTransform) rectTransform->SetSizeDelta(hard ? kHardSize : kEasySize);
}

}  // namespace game
