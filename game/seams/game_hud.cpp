/*
 * Builds the shared HUD state on the first Instance call.
 */
#include "game/seams/game_hud.h"

namespace game {

GameHud& GameHud::Instance() {
  static GameHud s;
  return s;
}

}  // namespace game
