/*
 * Forwards the puzzle's timer calls to the one plugged-in timer, which it does not own. The
 * end-of-time callback is stored apart from the timer, so SetEndTime and Plug may come in either
 * order.
 */
#include "game/puzzle/level_timer_link.h"

#include <utility>

namespace game {

namespace {
LevelTimerLink::Api* g_timer = nullptr;
std::function<void()>& EndTimeCallback() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void LevelTimerLink::Plug(Api* timer) {
  g_timer = timer;
  if (g_timer && EndTimeCallback()) g_timer->SetEndTime(EndTimeCallback());
}

void LevelTimerLink::Unplug(Api* timer) {
  // If a new timer was plugged in before the old one leaves, the pointer already names the new one
  // and must stay.
  if (g_timer == timer) g_timer = nullptr;
}

bool LevelTimerLink::Exists() { return g_timer != nullptr; }

void LevelTimerLink::Pause() {
  if (g_timer) g_timer->Pause();
}

void LevelTimerLink::Resume() {
  if (g_timer) g_timer->Resume();
}

void LevelTimerLink::Reset() {
  if (g_timer) g_timer->Reset();
}

void LevelTimerLink::ResetTextTime() {
  if (g_timer) g_timer->ResetTextTime();
}

void LevelTimerLink::IncreaseTime() {
  if (g_timer) g_timer->IncreaseTime();
}

void LevelTimerLink::Stop() {
  if (g_timer) g_timer->Stop();
}

engine::Event<>& LevelTimerLink::PauseEvent() {
  static engine::Event<> e;
  return e;
}

engine::Event<>& LevelTimerLink::ResumeEvent() {
  static engine::Event<> e;
  return e;
}

void LevelTimerLink::SetEndTime(std::function<void()> endTime) {
  EndTimeCallback() = std::move(endTime);
  if (g_timer) g_timer->SetEndTime(EndTimeCallback());
}

}  // namespace game
