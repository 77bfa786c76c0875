/*
 * Builds the shared win and lose screen record on first use.
 */
#include "game/seams/level_end_screens.h"

namespace game {

LevelEndScreens& LevelEndScreens::Instance() {
  static LevelEndScreens s;
  return s;
}

}  // namespace game
