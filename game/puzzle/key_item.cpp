/*
 * Sends a key to the level's first lock when a board touches it, then takes it off the level's key
 * list and releases it. checkRunning blocks further touches from the start of the flight until the
 * pool hooks clear it.
 */
#include "game/puzzle/key_item.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/key_flight.h"
#include "game/puzzle/lock_item.h"

namespace game {

void Key_Item::StartCreate() { checkRunning = false; }

void Key_Item::ResetAfterRelease() {
  checkRunning = false;
  // Stopped so that a key released in mid-flight does not get a late call to Arrived.
  engine::Routines::Stop(m_flight);
  m_flight = 0;
}

void Key_Item::OnTriggerEnter2D(engine::Collider2D* other) {
  if (checkRunning || !other || !other->gameObject()->CompareTag("Board")) return;
  FindLock();
}

void Key_Item::FindLock() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel || cw->rootlevel->litslock_mydictionary.empty()) return;
  // The first lock entered, also when it is open already.
  Lock_Item* lock = cw->rootlevel->litslock_mydictionary.entries().front().value;
  if (!lock) return;
  // Set after the checks above, so a touch that finds no lock leaves the key able to react again.
  checkRunning = true;
  engine::Vector3 end = lock->transform()->position();
  end.z = 0;
  engine::Routines::Stop(m_flight);
  m_flight = engine::Routines::Start(this, KeyFlight::Fly(transform(), end, [this] { Arrived(); }));
}

void Key_Item::Arrived() {
  if (ControllerWexo* cw = ControllerWexo::get_Instance(); cw && cw->rootlevel) std::erase(cw->rootlevel->listkey, this);
  ResetPool();
}

}  // namespace game
