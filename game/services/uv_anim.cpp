/*
 * Moves a texture offset by speed times unscaled frame time and jumps to the opposite end past 10
 * or -10.
 */
#include "game/services/uv_anim.h"

#include "engine/core/time.h"

namespace game {

float UVAnim::Advance(float offset, float speed, float seconds) {
  offset += speed * seconds;
  // The overshoot is dropped: 9.95 moved by 0.1 lands on -10, not -9.95.
  if (offset > 10) offset = -10;
  if (offset < -10) offset = 10;
  return offset;
}

void UVAnim::Update() { offset = Advance(offset, speed, engine::Time::unscaledDeltaTime()); }

}  // namespace game
