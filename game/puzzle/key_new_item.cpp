/*
 * Runs a key through arming, flight and hiding. StartCreate starts the arming wait, a board touch
 * after it may start the flight to slotItemLock, and the arrival deactivates the object. The two
 * flags gate the touches, and ResetAfterRelease clears them with both routines.
 */
#include "game/puzzle/key_new_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/key_flight.h"
#include "game/puzzle/slot_item.h"

namespace game {

void KeyNew_Item::StartCreate() {
  checkRunning = false;
  checkactive = false;
  engine::Routines::Stop(m_arming);
  // The key is passed as a parameter, not captured: the coroutine frame keeps its own copy of a
  // parameter, while the lambda object is gone by the time the wait ends.
  m_arming = engine::Routines::Start(this, [](KeyNew_Item* key) -> engine::Routine {
    co_await engine::WaitForSeconds{kArmSeconds};
    key->checkactive = true;
  }(this));
}

void KeyNew_Item::ResetAfterRelease() {
  color = engine::Color::White();
  if (spriteRenderer) spriteRenderer->color = color;
  checkactive = false;
  checkRunning = false;
  engine::Routines::Stop(m_arming);
  engine::Routines::Stop(m_flight);
  m_arming = m_flight = 0;
  slotItemLock = nullptr;
}

void KeyNew_Item::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!checkactive || checkRunning || !other || !other->gameObject()->CompareTag("Board")) return;
  Board_Item* board = other->gameObject()->GetComponent<Board_Item>();
  if (!board || !board->CheckHinglejointinslot()) return;
  FindLock();
}

void KeyNew_Item::FindLock() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  // The flight needs both a level with at least one lock and this key's own target.
  if (!cw || !cw->rootlevel || cw->rootlevel->litslock_mydictionary.empty() || !slotItemLock) return;
  checkRunning = true;
  engine::Vector3 end = slotItemLock->transform()->position();
  end.z = 0;
  engine::Routines::Stop(m_flight);
  m_flight = engine::Routines::Start(this, KeyFlight::Fly(transform(), end, [this] { ResetKey(); }));
}

void KeyNew_Item::ResetKey() { gameObject()->SetActive(false); }

}  // namespace game
