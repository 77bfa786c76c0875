/*
 * Advances scaled and unscaled time together and lends deltaTime to the fixed steps.
 */
#include "engine/core/time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
  s_unscaledDeltaTime = unscaledSeconds;
  s_unscaledTime += unscaledSeconds;
  s_deltaTime = unscaledSeconds * s_timeScale;
  s_time += s_deltaTime;
}

void Time::SetFixedStep(bool on) {
  // Repeating the same value must do nothing: a second "on" would save the fixed step over the
  // frame's delta.
  if (on == s_inFixed) return;
  s_inFixed = on;
  if (on) {
    s_savedDelta = s_deltaTime;
    s_deltaTime = fixedDeltaTime * s_timeScale;
  } else {
    s_deltaTime = s_savedDelta;
  }
}

void Time::Reset() {
  s_time = s_unscaledTime = 0;
  s_deltaTime = s_unscaledDeltaTime = s_savedDelta = 0;
  s_timeScale = 1;
  s_frameCount = 0;
  s_inFixed = false;
}

}  // namespace engine
