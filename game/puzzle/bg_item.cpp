/*
 * Dresses the panel in the current board skin when it is created and ties its shake to the hammer
 * event for as long as it is enabled.
 */
#include "game/puzzle/bg_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/boosters/hammer.h"
#include "game/puzzle/puzzle_skin.h"

namespace game {

void Bg_Item::StartCreate() {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  // Without a valid skin the panel keeps the picture it already has.
  if (spriteRenderer && PuzzleSkin::CurrentBoard.valid()) spriteRenderer->SetSprite(PuzzleSkin::CurrentBoard);
}

void Bg_Item::OnEnable() {
  // Dropping the old handle first keeps the panel at one subscription, so one strike gives one
  // shake.
  Hammer::ActionHammer().Unsubscribe(m_hammer);
  m_hammer = Hammer::ActionHammer().Subscribe([this] { Shake(); });
}

void Bg_Item::OnDisable() {
  Hammer::ActionHammer().Unsubscribe(m_hammer);
  m_hammer = 0;
}

void Bg_Item::Shake() {
  engine::Transform* t = transform();
  // A shake still running comes back to rest first, so repeated strikes never drift the panel.
  engine::Tweens::Kill(t, true);
  engine::ShakeSettings shake;
  shake.duration = 0.5f;
  shake.strength = {0.05f, 0.05f, 0};
  shake.vibrato = 8;
  shake.randomness = 90;
  shake.snapping = false;
  // The shake keeps its full strength to the end instead of dying down.
  shake.fadeOut = false;
  engine::Tweens::ShakePosition(t, shake);
}

}  // namespace game
