/*
 * Reads the level afresh from the save data on each call, caching nothing.
 */
#include "game/services/lum_level_manager.h"

#include "game/profile/game_manager.h"

namespace game {

int LumLevelManager::CurrentLevel() { return GameManager::dataSave().level; }

}  // namespace game
