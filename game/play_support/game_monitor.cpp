/*
 * Times the level in play and notices when no usable hole is left. Each EventDisActiveNail
 * restarts a delayed check, which repeats until it finds no usable hole, shows one notice and
 * ends; a level start cancels the check and hides the notice. Played time is the sum of whole
 * seconds banked at pauses plus the time since start_match_utc.
 */
#include "game/play_support/game_monitor.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/storage/key_value_store.h"
#include "game/profile/game_manager.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/slot_item.h"
#include "game/seams/game_hud.h"
#include "game/services/localize_manager.h"

namespace game {

GameMonitor& GameMonitor::Instance() {
  if (GameMonitor* scene = engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive))
    return *scene;
  // Not registered in s_instance, so a scene monitor that appears later is picked up by the next
  // call.
  static GameMonitor detached;
  return detached;
}

engine::Event<>& GameMonitor::EventHideNotice() {
  static engine::Event<> e;
  return e;
}

int GameMonitor::flagDifficultSupport() const {
  return GameManager::Store().GetInt(PlayerPrefs_FlagDifficultSupport, 0);
}

void GameMonitor::set_flagDifficultSupport(int value) {
  GameManager::Store().SetInt(PlayerPrefs_FlagDifficultSupport, value);
}

void GameMonitor::Awake() {
  engine::SceneInstance::Register(s_instance, this);
  // Writing the flag back to itself stores the default 0 when the key does not exist yet.
  set_flagDifficultSupport(flagDifficultSupport());
  m_move = Slot_Item::EventDisActiveNail().Subscribe([this] { StartMonitor(); });
  m_start = LevelController::EventStartGame().Subscribe([this] { StopMonitor(); });
}

// Both callbacks capture this, so they have to be unsubscribed before the object goes away.
void GameMonitor::OnDestroy() {
  Slot_Item::EventDisActiveNail().Unsubscribe(m_move);
  LevelController::EventStartGame().Unsubscribe(m_start);
  engine::SceneInstance::Unregister(s_instance, this);
}

// m_spoke is left as it is, so a notice already shown can still be hidden by a later StopMonitor.
void GameMonitor::StartMonitor() {
  if (!gameObject()) return;  // detached: nothing to run the wait on
  engine::Routines::Stop(m_check);
  m_check = engine::Routines::Start(this, Check());
}

void GameMonitor::StopMonitor() {
  // With no check waiting and no notice shown, EventHideNotice is not raised.
  if (m_check == 0 && !m_spoke) return;
  engine::Routines::Stop(m_check);
  m_check = 0;
  m_spoke = false;
  EventHideNotice().Raise();
}

bool GameMonitor::AnyUsableHole() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel) return true;  // no stage: nobody is stuck
  for (Slot_Item* hole : cw->rootlevel->litsslot_mydictionary.Values())
    if (hole && hole->CheckRunNotLock()) return true;
  return false;
}

engine::Routine GameMonitor::Check() {
  while (true) {
    // While a hole is usable the loop waits another full period, so a player who gets stuck
    // without a further event is still noticed.
    co_await engine::WaitForSeconds{kCheckSeconds};
    if (!AnyUsableHole()) break;
  }
  m_spoke = true;
  GameHud::Instance().ShowNotice(LocalizeManager::GetText("out_of_move"), engine::Color::White());
  m_check = 0;
}

int GameMonitor::TimeMatchAll() const {
  if (start_match_utc.Ticks() == 0) return TimeTotalSpendBeforePause;  // no level started yet
  const int64_t ticks = GameManager::Now().Ticks() - start_match_utc.Ticks();
  // Integer division drops the fraction: 12.9 seconds since the start with 30 banked gives 42.
  return static_cast<int>(ticks / DateTime::kTicksPerSecond) + TimeTotalSpendBeforePause;
}

void GameMonitor::OnApplicationPause(bool paused) {
  if (!paused || start_match_utc.Ticks() == 0) return;
  const int64_t ticks = GameManager::Now().Ticks() - start_match_utc.Ticks();
  // Spans add up over several pauses: 20 seconds, then 15, bank 35.
  TimeTotalSpendBeforePause += static_cast<int>(ticks / DateTime::kTicksPerSecond);
}

void GameMonitor::OnApplicationFocus(bool focused) {
  if (!focused) return;
  engine::Routines::Invoke(this, 0.5f, [this] {
    if (TimeTotalSpendBeforePause != 0) start_match_utc = GameManager::Now();
  });
}

GameMonitor::~GameMonitor() {
  // Another monitor may hold the slot by now, so only the registered one clears it.
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
