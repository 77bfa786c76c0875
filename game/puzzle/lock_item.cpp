/*
 * Opens a lock when a collider tagged Key enters it: the parent hole is unlocked, then the picture
 * swells and fades. ResetAfterRelease undoes that look for the next use from the pool.
 */
#include "game/puzzle/lock_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tweens.h"
#include "game/puzzle/slot_item.h"

namespace game {

void Lock_Item::ResetAfterRelease() {
  if (spriteRenderer) {
    // Both tweens stop first; one still running would overwrite the scale or colour restored
    // below.
    engine::Tweens::Kill(spriteRenderer->transform(), false);
    engine::Tweens::Kill(spriteRenderer->lifeToken(), false);
    spriteRenderer->transform()->SetLocalPosition({0, 0, 0});
    // m_restScale is taken in PlayOpen, so an unopened lock keeps its current scale.
    if (m_opened) spriteRenderer->transform()->SetLocalScale(m_restScale);
    spriteRenderer->color = engine::Color::White();
  }
  color = engine::Color::White();
  m_opened = false;
}

void Lock_Item::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Key")) return;
  engine::Transform* parent = transform()->parent();
  Slot_Item* hole = parent ? parent->gameObject()->GetComponent<Slot_Item>() : nullptr;
  if (!hole) return;
  hole->hasLock = false;  // taps reach the hole from now on
  PlayOpen();
}

void Lock_Item::PlayOpen() {
  // A second key contact must not store the swollen scale as the rest scale.
  if (m_opened || !spriteRenderer) return;
  m_opened = true;
  engine::Transform* t = spriteRenderer->transform();
  m_restScale = t->localScale();
  engine::Tweens::Scale(t, m_restScale * 1.5f, kOpenSeconds);
  engine::SpriteRenderer* sprite = spriteRenderer;
  engine::Tweens::Fade([sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; }, 0,
                       kOpenSeconds)
      ->SetTarget(sprite->lifeToken());
}

}  // namespace game
