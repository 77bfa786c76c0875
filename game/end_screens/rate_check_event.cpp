/*
 * Waits for the level-complete event and opens the rating popup at most once per start. A level
 * number already past level_show means no subscription at all; otherwise completions are ignored
 * until the number equals level_show, and unsubscribing follows the popup call.
 */
#include "game/end_screens/rate_check_event.h"

#include "game/frontend/popup_manager.h"
#include "game/puzzle/level_controller.h"
#include "game/services/remote_config_manager.h"

namespace game {

void RateCheckEvent::Start() {
  if (LevelController::LevelIDInt() > RemoteConfigManager::General_Config().rate_config.level_show) return;
  m_complete = LevelController::EventCompleteGame().Subscribe([this] { CheckRate(); });
}

void RateCheckEvent::CheckRate() {
  // The level number has already moved on to the next level here.
  if (LevelController::LevelIDInt() != RemoteConfigManager::General_Config().rate_config.level_show) return;
  PopupManager::ShowPopup(PopupName::POPUP_RATE, 0.9f);
  LevelController::EventCompleteGame().Unsubscribe(m_complete);
  m_complete = 0;
}

void RateCheckEvent::OnDestroy() { LevelController::EventCompleteGame().Unsubscribe(m_complete); }

}  // namespace game
