#include "game/frontend/haptics.h"

#include "engine/audio/vibration.h"
#include "game/profile/game_manager.h"

namespace game {

void Haptics::Tap() {
  if (!GameManager::dataSave().isVibrate) return;
  ++taps;
  engine::Vibration::Vibrate(kTapMilliseconds);
}

}  // namespace game
