/*
 * Keeps one registered instance for the panel references and forwards two popup requests to
 * PopupManager.
 */
#include "game/features/hud/canvas_manager_game_play.h"

#include "engine/core/world.h"
#include "game/frontend/popup_manager.h"

namespace game {

CanvasManagerGamePlay* CanvasManagerGamePlay::get_Instance() {
  // Searches only while nothing is registered, so it also works before Awake has run; the result
  // is kept until OnDestroy clears it.
  if (!s_instance) s_instance = engine::World::Instance().FindObjectOfType<CanvasManagerGamePlay>(true);
  return s_instance;
}

void CanvasManagerGamePlay::Awake() {
  if (!s_instance) s_instance = this;
}

void CanvasManagerGamePlay::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void CanvasManagerGamePlay::ShowPopUpSetting() { PopupManager::ShowPopup(PopupName::POPUP_SETTING, 0.9f); }

void CanvasManagerGamePlay::ShowPopUpRate() { PopupManager::ShowPopup(PopupName::POPUP_RATE, 0.9f); }

}  // namespace game
