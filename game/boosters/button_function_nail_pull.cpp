#include "game/boosters/button_function_nail_pull.h"

#include "game/boosters/nail_pull_feature.h"

namespace game {

void ButtonFunctionNailPull::Awake() {
  BoosterButton::Awake();
  DisActiveFunction();
}

void ButtonFunctionNailPull::Active() {
  NailPullFeature::Instance().SetupFeature();
  usedInt += 1;
}

void ButtonFunctionNailPull::LevelEnd() {
  // A mode bought but not used goes with the level.
  if (NailPullFeature::Instance().check) NailPullFeature::Instance().NotSetupFeature();
  DisActiveFunction();
}

}  // namespace game
