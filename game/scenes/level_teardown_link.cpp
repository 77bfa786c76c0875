/*
 * Ties one scene-load subscription to the component's Awake and OnDestroy; its callback forwards
 * to the current LevelController and does nothing without one.
 */
#include "game/scenes/level_teardown_link.h"

#include "game/frontend/lum_scene_manager.h"
#include "game/puzzle/level_controller.h"

namespace game {

void LevelTeardownLink::Awake() {
  m_handle = LumSceneManager::OnBeginLoadScene().Subscribe([](SceneName) {
    if (LevelController* flow = LevelController::get_Instance()) flow->BeginChangeScene();
  });
}

void LevelTeardownLink::OnDestroy() { LumSceneManager::OnBeginLoadScene().Unsubscribe(m_handle); }

}  // namespace game
