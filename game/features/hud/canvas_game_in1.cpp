/*
 * Switches between the settings and rate panels and signals pause and resume through
 * ControllerWexo's time event: 0 on opening settings, 1 on going back.
 */
#include "game/features/hud/canvas_game_in1.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "game/puzzle/controller_wexo.h"

namespace game {

CanvasGameIn1* CanvasGameIn1::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kRegisteredOnly);
}

void CanvasGameIn1::Awake() {
  // The first layer to wake stays registered; a later one destroys its own object and must not
  // replace it.
  if (s_instance && s_instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
}

void CanvasGameIn1::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void CanvasGameIn1::SettingBtn() {
  ControllerWexo::TimeEvent().Raise(0);
  if (SettingPanel) SettingPanel->SetActive(true);
}

void CanvasGameIn1::Back() {
  if (SettingPanel) SettingPanel->SetActive(false);
  if (RatePanel) RatePanel->SetActive(false);
  ControllerWexo::TimeEvent().Raise(1);
}

void CanvasGameIn1::OpenRate() {
  if (SettingPanel) SettingPanel->SetActive(false);
  // No time event is raised here, so play stays paused until Back.
  if (RatePanel) RatePanel->SetActive(true);
}

}  // namespace game
