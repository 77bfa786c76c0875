/*
 * Runs the one-move lesson as a chain of events. A stage start launches ArrowRoutine, which takes
 * the first screw of the level records and moves the arrow over it. Lifting a screw sends the
 * arrow to a chosen hole, and setting it down brings the arrow back to the screw. The lift and
 * set-down handlers share nail_Item and slot_Item, and do nothing until the routine has set
 * nail_Item. A stage end reports completion once; an unsuitable stage or a missing object destroys
 * the tutorial.
 */
#include "game/tutorial/tutorial.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tweens.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/root_level.h"
#include "game/puzzle/slot_item.h"
#include "game/services/event_name.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_appsflyer.h"
#include "game/services/lum_game.h"

namespace game {
namespace {
RootLevel* Records() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  return cw ? cw->rootlevel.get() : nullptr;
}
void ShowOutline(Nail_Item* nail, bool on) {
  if (nail && nail->Outline) nail->Outline->SetEnabled(on);
}
}  // namespace

void Tutorial::Awake() {
  if (LevelController::LevelIDInt() > 1) engine::GameObject::Destroy(gameObject());
}

void Tutorial::OnEnable() {
  m_start = LevelController::EventStartGame().Subscribe([this] { Setup(); });
  m_end = LevelController::EventEndGame().Subscribe([this] { DisSetup(); });
  m_active = Slot_Item::EventActiveNail().Subscribe([this] { Active1(); });
  m_disactive = Slot_Item::EventDisActiveNail().Subscribe([this] { Disactive1(); });
}

void Tutorial::OnDisable() {
  DisSetupText();
  LevelController::EventStartGame().Unsubscribe(m_start);
  LevelController::EventEndGame().Unsubscribe(m_end);
  Slot_Item::EventActiveNail().Unsubscribe(m_active);
  Slot_Item::EventDisActiveNail().Unsubscribe(m_disactive);
  m_start = m_end = m_active = m_disactive = 0;
}

void Tutorial::SetupText() {
  if (textNotification) textNotification->SetActive(true);
}

void Tutorial::DisSetupText() {
  if (textNotification) textNotification->SetActive(false);
}

void Tutorial::Setup() {
  LevelController* flow = LevelController::get_Instance();
  // Awake tests only the level. This test is repeated at each stage start and also rules out
  // LevelDifficule 1.
  if (LevelController::LevelIDInt() > 1 || (flow && flow->LevelDifficule == 1)) {
    DisSetupText();
    if (Arrow) Arrow->SetActive(false);
    engine::GameObject::Destroy(gameObject());
    return;
  }
  SetupText();
  slot_Item = nullptr;
  if (Arrow) Arrow->SetActive(false);
  // Two starts in quick succession must not leave two routines running, each moving the arrow
  // after its own wait.
  if (m_routine) engine::Routines::Stop(m_routine);
  m_routine = engine::Routines::Start(this, ArrowRoutine());
}

engine::Routine Tutorial::ArrowRoutine() {
  co_await engine::WaitForSeconds{0.15f};
  RootLevel* root = Records();
  if (!root || root->litsnail_mydictionary.begin() == root->litsnail_mydictionary.end()) {
    Fail("the stage has no screw to point at");
    co_return;
  }
  if (Arrow) Arrow->SetActive(true);
  nail_Item = root->litsnail_mydictionary.begin()->value;
  if (!nail_Item) {
    Fail("the first screw of the stage is missing");
    co_return;
  }
  ShowOutline(nail_Item, true);
  MoveArrow(nail_Item->transform()->position());
}

void Tutorial::Active1() {
  if (!nail_Item) return;
  ShowOutline(nail_Item, false);
  RootLevel* root = Records();
  if (!root) return Fail("no level records");
  // The hole is picked on the first lift and kept until Setup clears it, so later lifts point at
  // the same place.
  if (!slot_Item) {
    // The first other hole that can take the screw (free and open); pointing at a hole another screw fills would
    // teach a move that does nothing. Without one, the first other hole.
    const engine::Vector3 home = nail_Item->transform()->position();
    Slot_Item* other = nullptr;
    for (const auto& e : root->litsslot_mydictionary) {
      if (!e.value) continue;
      engine::Vector3 p = e.value->transform()->position();
      // Skips the hole the screw stands in. With the screw at (1, 2), a hole at (1.005, 2) is
      // passed over and one at (2, 2) is considered.
      if (std::hypot(p.x - home.x, p.y - home.y) <= 0.01f) continue;
      if (!other) other = e.value;
      if (!e.value->hasNail && !e.value->hasLock && !e.value->hasLockAds) {
        slot_Item = e.value;
        break;
      }
    }
    if (!slot_Item) slot_Item = other;
  }
  if (!slot_Item) return Fail("the stage has no second hole to point at");
  MoveArrow(slot_Item->transform()->position());
}

void Tutorial::Disactive1() {
  if (!nail_Item) return;
  const engine::Vector3 at = nail_Item->transform()->position();
  MoveArrow(at);
  if (!slot_Item) return;
  engine::Vector3 hole = slot_Item->transform()->position();
  // The outline returns only when the screw did not end up at the chosen hole: 1 unit away it
  // lights again, at distance 0 it stays dark.
  if (std::hypot(at.x - hole.x, at.y - hole.y) > 0.2f) ShowOutline(nail_Item, true);
}

void Tutorial::DisSetup() {
  DisSetupText();
  if (Arrow) Arrow->SetActive(false);
  // The flag is set before reporting, so a second stage end on this object logs nothing more.
  if (m_completed) return;
  m_completed = true;
  LumAnalytics::LogEvent(EventName::af_tutorial_completion);
  if (LumAppsflyer* attribution = LumGame::Get<LumAppsflyer>()) attribution->LogEvent(EventName::af_tutorial_completion, {});
}

void Tutorial::MoveArrow(engine::Vector3 world) {
  // Stored even without an Arrow, so ArrowTarget() still answers. A screw at y = 2 gives 2.75; the
  // arrow itself keeps its own z.
  m_target = {world.x, world.y + kRaise, world.z};
  if (!Arrow) return;
  engine::Tweens::Move(Arrow->transform(), {m_target.x, m_target.y, Arrow->transform()->position().z}, kMoveSeconds);
}

// ArrowRoutine calls this on itself too, and leaves with co_return straight afterwards.
void Tutorial::Fail(const std::string& why) {
  engine::Log::Warning("Tutorial: " + why + "; play goes on without the tutorial");
  if (m_routine) engine::Routines::Stop(m_routine);
  m_routine = 0;
  DisSetupText();
  if (Arrow) Arrow->SetActive(false);
  engine::GameObject::Destroy(gameObject());
}

}  // namespace game
