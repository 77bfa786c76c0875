/*
 * Awake settles the starting level, a requested one overriding the record, then copies it to
 * SavedLevel; the subscription it makes there lasts until OnDestroy.
 */
#include "game/scenes/save_level_link.h"

#include "game/profile/game_manager.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/saved_level.h"

namespace game {

void SaveLevelLink::Awake() {
  DataSaveModule& save = GameManager::dataSave();
  if (requestedLevel > 0) {
    save.level = requestedLevel;
    // Cleared so the request is used once.
    requestedLevel = 0;
    GameManager::SaveData();
  }
  SavedLevel::level = save.level;
  m_levelHandle = LevelController::EventActionLevel().Subscribe([](int level) {
    GameManager::dataSave().level = level;
    GameManager::SaveData();
  });
}

void SaveLevelLink::OnDestroy() { LevelController::EventActionLevel().Unsubscribe(m_levelHandle); }

}  // namespace game
