/*
 * Counts a tap and sends its pulse unless the switch is off.
 */
#include "game/seams/haptics.h"

#include "engine/audio/vibration.h"

namespace game {

void Haptics::Tap() {
  if (!vibrationOn) return;
  ++taps;
  engine::Vibration::Vibrate(50);
}

}  // namespace game
