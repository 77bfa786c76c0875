/*
 * Counts taps and vibrates while vibrationOn is set; builds without engine audio still count.
 */
#include "game/puzzle/seams/haptics.h"

#if SCREWFALL_ENGINE_AUDIO
#include "engine/audio/vibration.h"
#endif

namespace game {

void Haptics::Tap() {
  if (!vibrationOn) return;
  ++taps;
#if SCREWFALL_ENGINE_AUDIO
  engine::Vibration::Vibrate(50);
#endif
}

}  // namespace game
