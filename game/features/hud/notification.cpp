/*
 * Shows a timed message on one label. Each call starts its own Display routine and remembers its
 * handle, so that a level end or the monitor's hide event can cancel the timers and clear the
 * label early.
 */
#include "game/features/hud/notification.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/puzzle/level_controller.h"
#include "game/play_support/game_monitor.h"

namespace game {

void Notification::Awake() {
  instance = this;
  // The label starts hidden, whatever state the scene left it in.
  Show(false);
}

void Notification::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Notification::OnEnable() {
  m_endHandle = LevelController::EventEndGame().Subscribe([this] { SetUp(); });
  m_monitorHandle = GameMonitor::EventHideNotice().Subscribe([this] { SetUp(); });
}

void Notification::OnDisable() {
  LevelController::EventEndGame().Unsubscribe(m_endHandle);
  GameMonitor::EventHideNotice().Unsubscribe(m_monitorHandle);
}

void Notification::Show(bool on) {
  m_showing = on;
  if (textnotifiMeshProUGUI) textnotifiMeshProUGUI->gameObject()->SetActive(on);
}

void Notification::CallNotificaiton(const std::string& text, engine::Color color) {
  if (textnotifiMeshProUGUI) {
    textnotifiMeshProUGUI->color = color;
    textnotifiMeshProUGUI->text = text;
  }
  m_routines.push_back(engine::Routines::Start(this, Display()));
}

engine::Routine Notification::Display() {
  Show(true);
  co_await engine::WaitForSeconds{kShowSeconds};
  Show(false);
}

void Notification::SetUp() {
  if (!m_showing) return;
  // All timers are stopped, not just the newest; one left running would later hide a message shown
  // after this point.
  for (engine::RoutineHandle h : m_routines) engine::Routines::Stop(h);
  m_routines.clear();
  Show(false);
}

}  // namespace game
