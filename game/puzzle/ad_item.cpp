/*
 * Plays the opening of a marker and puts its picture back to rest for an undo or for the pool.
 * PlayUnlock and ResetAfterRelease both stop the running tweens before they write the picture, and
 * m_opened tells them whether m_restScale holds a measured value.
 */
#include "game/puzzle/ad_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace game {

void Ad_Item::StartCreate() {
  unlockPlays = 0;
  m_opened = false;
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void Ad_Item::PlayUnlock() {
  ++unlockPlays;
  if (!spriteRenderer) return;
  engine::Transform* t = spriteRenderer->transform();
  // A second opening (after an undo restored the marker) starts from the rest pose again.
  engine::Tweens::Kill(t, false);
  // The fade is targeted at the sprite's life token, not at the transform, so it needs a kill of
  // its own.
  engine::Tweens::Kill(spriteRenderer->lifeToken(), false);
  // Measured only while closed: an open marker stands at 1.6 times its rest scale, and measuring
  // that would make the next opening swell to 2.56.
  if (!m_opened) m_restScale = t->localScale();
  t->SetLocalScale(m_restScale);
  spriteRenderer->color.a = 1;
  m_opened = true;
  engine::Tweens::Scale(t, m_restScale * 1.6f, kOpenSeconds)->SetEase(engine::Ease::OutBack);
  engine::Tweens::LocalRotate(t, {0, 0, 90}, kOpenSeconds);
  engine::SpriteRenderer* sprite = spriteRenderer;
  engine::Tweens::Fade([sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; }, 0,
                       kOpenSeconds)
      ->SetTarget(sprite->lifeToken());
}

void Ad_Item::ResetAfterRelease() {
  if (spriteRenderer) {
    engine::Transform* t = spriteRenderer->transform();
    engine::Tweens::Kill(t, false);
    engine::Tweens::Kill(spriteRenderer->lifeToken(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::Identity());
    // Before the first opening m_restScale is just its default, and writing it would overwrite the
    // scale the picture came with.
    if (m_opened) t->SetLocalScale(m_restScale);
    spriteRenderer->color.a = 1;
  }
  m_opened = false;
}

}  // namespace game
