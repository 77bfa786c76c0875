/*
 * Turns requests for end-of-level screens into calls on whichever handlers are installed, counting
 * each request even when nobody listens.
 */
#include "game/puzzle/level_end_screens.h"

#include <string>

#include "engine/core/log.h"

namespace game {

LevelEndScreens& LevelEndScreens::Instance() {
  static LevelEndScreens s;
  return s;
}

void LevelEndScreens::ShowWin() {
  ++winShown;
  loseKind = -1;
  if (onWin) onWin();
  else engine::Log::Warning("LevelEndScreens: no win screen in this scene");
}

void LevelEndScreens::ShowLose(int kind) {
  // An unknown kind, say 5, becomes 0 before it is stored, so loseKind and the handler get the
  // same value.
  if (kind < 0 || kind > 2) {
    engine::Log::Warning("LevelEndScreens: unknown loss kind " + std::to_string(kind) + "; shown as a time-out");
    kind = 0;
  }
  loseKind = kind;
  ++loseShown;
  if (onLose) onLose(kind);
  else engine::Log::Warning("LevelEndScreens: no lose screen in this scene");
}

void LevelEndScreens::ShowMasterPass() {
  ++masterPassShown;
  if (onMasterPass) onMasterPass();
}

}  // namespace game
