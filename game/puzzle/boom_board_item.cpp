/*
 * Runs a bomb carried by a board through arming, blast and reuse. StartCreate begins a wait that
 * ends by setting checkactive and lighting the spark, which Update then animates. OnTriggerEnter2D
 * acts only while the bomb is armed: it plays the blast, destroys both boards and then has the
 * level controller make its check. ResetAfterRelease stops the wait and undoes what the blast
 * changed.
 */
#include "game/puzzle/boom_board_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/frontend/sound_manager.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/level_controller.h"

namespace game {

void BoomBoardItem::StartCreate() {
  // A pool warmed before the pictures were painted leaves the renderer empty.
  if (spriteRenderer && !spriteRenderer->hasSprite()) {
    spriteRenderer->SetSprite(std::string("bomb_board"));
    spriteRenderer->size = {kPictureSize, kPictureSize};
  }
  checkactive = false;
  m_exploded = false;
  if (effectBoom) effectBoom->SetActive(false);
  // A wait left from an earlier use would arm the bomb too soon, so it is stopped before the new
  // one starts.
  engine::Routines::Stop(m_arming);
  // The bomb is passed as a parameter, not captured: the routine keeps its parameters while
  // suspended, but the lambda object holding captures would be gone by then.
  m_arming = engine::Routines::Start(this, [](BoomBoardItem* bomb) -> engine::Routine {
    co_await engine::WaitForSeconds{kArmSeconds};
    bomb->checkactive = true;
    if (bomb->effectBoom) bomb->effectBoom->SetActive(true);
  }(this));
}

void BoomBoardItem::Update() {
  if (!effectBoom || !effectBoom->activeSelf()) return;
  // Two out-of-step waves: the spark breathes and jitters like a burning fuse, never quite the same twice.
  const double t = engine::Time::time();
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(t * 21.0));
  const float jitter = 0.5f + 0.5f * static_cast<float>(std::sin(t * 33.0 + 1.3));
  // Both waves run from 0 to 1, so the scale stays between 0.75 and 1.22.
  const float scale = 0.75f + 0.35f * pulse + 0.12f * jitter;
  engine::Transform* spark = effectBoom->transform();
  spark->SetLocalScale({scale, scale, 1});
  // 240 degrees a second is one turn every 1.5 seconds; fmod in double keeps the angle small
  // before it is cut to float.
  spark->SetLocalEulerAngles({0, 0, static_cast<float>(std::fmod(t * 240.0, 360.0))});
}

void BoomBoardItem::ResetAfterRelease() {
  engine::Routines::Stop(m_arming);
  m_arming = 0;
  // EffectBoom switched the picture off, and StartCreate does not switch it on again.
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
  if (particleBoom) {
    particleBoom->Stop(true);
    particleBoom->gameObject()->SetActive(false);
  }
  if (effectBoom) effectBoom->SetActive(false);
  checkactive = false;
  m_exploded = false;
  BoardItemParent = nullptr;
}

void BoomBoardItem::OnTriggerEnter2D(engine::Collider2D* other) {
  // While the carrying board still has nails in its list, a touch does nothing and the bomb stays
  // armed.
  if (!checkactive || !BoardItemParent || !BoardItemParent->listnail.empty()) return;
  if (!other || !other->gameObject()->CompareTag("Board")) return;
  if (other->gameObject() == BoardItemParent->gameObject()) return;
  Board_Item* hit = other->gameObject()->GetComponent<Board_Item>();
  // A board already being destroyed must not set off the bomb or be destroyed twice.
  if (!hit || hit->checkDestroy) return;
  // This clears checkactive first, so touches that arrive during the destruction below are
  // ignored.
  EffectBoom();
  // The blast stays where it went off while both boards disappear.
  LevelController* lc = LevelController::get_Instance();
  if (lc && lc->MainLevelSetupCreateMap) transform()->SetParent(lc->MainLevelSetupCreateMap, true);
  else transform()->SetParent(nullptr, true);
  hit->DestroyNails();
  hit->SubDestroy();
  BoardItemParent->SubDestroy();
  if (lc) lc->CheckAfterKillBoard();
  if (BackFeature* back = BackFeature::get_Instance()) back->DisActiveFunction();
}

void BoomBoardItem::EffectBoom() {
  m_exploded = true;
  checkactive = false;
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  if (effectBoom) effectBoom->SetActive(false);
  if (particleBoom) {
    particleBoom->gameObject()->SetActive(true);
    particleBoom->Play();
  }
  SoundManager::Instance().PlaySound(AudioClipType::BIG_EXPLOSION);
}

}  // namespace game
