/*
 * Moves one screw picture between rest and lifted with two routines that share m_animation.
 * ActiveImageNail and ResetImageNail stop the current routine, set m_lifted at once and start Lift
 * or Drop, so the flag tells the goal and not the picture's present place. ResetImage skips the
 * motion and jumps to rest.
 */
#include "game/challenge/nail_challenge.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/frontend/sound_manager.h"

namespace game {
namespace {

// The factor 4 is one over kAnimationSeconds, so the two must change together. After 0.1 seconds
// the progress is 0.4, and from 0.25 on it stays at 1.
float Progress(float elapsed) { return std::clamp(4.0f * elapsed, 0.0f, 1.0f); }

engine::Vector3 LerpV(engine::Vector3 a, engine::Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void NailChallenge::Awake() {
  if (engine::Transform* p = Picture()) {
    const engine::Vector3 s = p->localScale();
    // A picture scaled to zero keeps the default of 1, otherwise Drop would shrink it to nothing.
    if (s.x != 0 || s.y != 0) startScale = s;
  }
}

engine::Transform* NailChallenge::Picture() const { return spriteRenderer ? spriteRenderer->transform() : nullptr; }

void NailChallenge::StopAnimation() {
  if (m_animation) engine::Routines::Stop(m_animation);
  m_animation = 0;
}

void NailChallenge::ActiveImageNail() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_WOODIMPACT_1);
  StopAnimation();
  m_lifted = true;
  if (engine::Transform* p = Picture()) {
    // A screw caught in mid-drop starts again from the hole. Its scale is left alone, so it grows
    // from its current size.
    p->SetLocalPosition({0, 0, 0});
    p->SetLocalEulerAngles({0, 0, 0});
  }
  m_animation = engine::Routines::Start(this, Lift());
}

void NailChallenge::ResetImageNail() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_WOODIMPACT_2);
  StopAnimation();
  m_lifted = false;
  // Nothing is reset first, so a drop that interrupts a lift starts from where the picture is.
  m_animation = engine::Routines::Start(this, Drop());
}

void NailChallenge::ResetImage() {
  StopAnimation();
  m_lifted = false;
  if (engine::Transform* p = Picture()) {
    p->SetLocalPosition({0, 0, 0});
    if (startScale.x != 0 || startScale.y != 0) p->SetLocalScale(startScale);
    p->SetLocalEulerAngles({0, 0, 0});
  }
  if (spriteRenderer) spriteRenderer->sortingOrder = kRestOrder;
}

// The turn runs from the start angle towards -180 degrees, so the thread seems to back out of the hole.
engine::Routine NailChallenge::Lift() {
  engine::Transform* p = Picture();
  if (!p) co_return;
  const engine::Vector3 fromPos = p->localPosition();
  const engine::Vector3 fromScale = p->localScale();
  const float fromAngle = p->localEulerAngles().z;
  const engine::Vector3 toScale{kLiftedScale, kLiftedScale, 1};
  for (float elapsed = 0; elapsed < kAnimationSeconds; elapsed += engine::Time::deltaTime()) {
    const float f = Progress(elapsed);
    if (spriteRenderer) spriteRenderer->sortingOrder = kLiftedOrder;
    p->SetLocalEulerAngles({0, 0, fromAngle + (-180.0f - fromAngle) * f});
    p->SetLocalScale(LerpV(fromScale, toScale, f));
    p->SetLocalPosition(LerpV(fromPos, kLiftedOffset, f));
    co_await engine::NextFrame{};
  }
  // The finished half turn is set back to 0, so a drop after a full lift turns from 0 to 180.
  p->SetLocalEulerAngles({0, 0, 0});
  p->SetLocalPosition(kLiftedOffset);
  m_animation = 0;
}

engine::Routine NailChallenge::Drop() {
  engine::Transform* p = Picture();
  if (!p) co_return;
  const engine::Vector3 fromPos = p->localPosition();
  const engine::Vector3 fromScale = p->localScale();
  const float fromAngle = p->localEulerAngles().z;
  for (float elapsed = 0; elapsed < kAnimationSeconds; elapsed += engine::Time::deltaTime()) {
    const float f = Progress(elapsed);
    p->SetLocalEulerAngles({0, 0, fromAngle + (180.0f - fromAngle) * f});
    p->SetLocalScale(LerpV(fromScale, startScale, f));
    p->SetLocalPosition(LerpV(fromPos, {0, 0, 0}, f));
    co_await engine::NextFrame{};
  }
  // The loop usually ends short of full progress: with 0.02 second frames the last step is at
  // 0.24, or 0.96. The exact rest values are therefore set here.
  p->SetLocalPosition({0, 0, 0});
  p->SetLocalScale(startScale);
  p->SetLocalEulerAngles({0, 0, 0});
  // Lowered only now, so the picture keeps its lifted order while it falls.
  if (spriteRenderer) spriteRenderer->sortingOrder = kRestOrder;
  m_animation = 0;
}

}  // namespace game
