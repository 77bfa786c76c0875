/*
 * Arms pull mode after deselecting the current nail, so the next tap starts without a target. With
 * no play controller, just the flag is set.
 */
#include "game/seams/nail_pull_feature.h"

#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/nail_item.h"

namespace game {

NailPullFeature& NailPullFeature::Instance() {
  static NailPullFeature s;
  return s;
}

void NailPullFeature::SetupFeature() {
  if (ControllPlayGame* play = ControllPlayGame::get_Instance())
    if (play->targetNail) {
      play->targetNail->ResetImageNail(0);
      play->targetNail = nullptr;
    }
  check = true;
}

}  // namespace game
