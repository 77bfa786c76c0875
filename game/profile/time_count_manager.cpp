/*
 * Runs named countdowns from one static list, which exists independently of the manager object.
 * The manager's routine calls Step about once a second; Step lowers each counter, raises its
 * events and drops it when finished. Without that routine the counters simply stand still unless
 * Step is called directly.
 */
#include "game/profile/time_count_manager.h"

#include <algorithm>

#include "engine/routine/routine.h"

namespace game {

std::vector<std::shared_ptr<TimeCountModule>>& TimeCountManager::listTimeCount() {
  static std::vector<std::shared_ptr<TimeCountModule>> list;
  return list;
}

// A time of zero or less is accepted, but the next Step drops such a counter without raising
// either callback.
void TimeCountManager::AddTimeCount(TimeCountName name, int64_t time, std::function<void()> onComplete,
                                    std::function<void(int64_t, std::string)> onTick) {
  auto counter = std::make_shared<TimeCountModule>();
  counter->name = name;
  counter->timeRemain = time;
  if (onComplete) counter->onComplete.Subscribe(std::move(onComplete));
  if (onTick) counter->onTick.Subscribe(std::move(onTick));
  listTimeCount().push_back(std::move(counter));
}

// The list owns the counter, so the pointer must not be kept beyond its removal, which Step also
// does on completion.
TimeCountModule* TimeCountManager::GetTimeCountModule(TimeCountName name) {
  for (const auto& counter : listTimeCount())
    if (counter->name == name) return counter.get();
  return nullptr;
}

void TimeCountManager::RemoveTimeCount(TimeCountName name) {
  std::erase_if(listTimeCount(), [name](const auto& counter) { return counter->name == name; });
}

std::string TimeCountManager::SecondsToTimeString(int64_t totalSeconds) {
  const int64_t s = std::max<int64_t>(totalSeconds, 0);
  // Each remainder strips the larger units: 18243 s leaves 243 s after 5 hours, giving "5h4m3s".
  // From one day up, minutes and seconds are left out.
  const int64_t days = s / 86'400, hours = s % 86'400 / 3'600, minutes = s % 3'600 / 60, seconds = s % 60;
  if (days > 0) return std::to_string(days) + "D" + std::to_string(hours) + "h";
  if (hours > 0) return std::to_string(hours) + "h" + std::to_string(minutes) + "m" + std::to_string(seconds) + "s";
  if (minutes > 0) return std::to_string(minutes) + "m" + std::to_string(seconds) + "s";
  return std::to_string(seconds) + "s";
}

void TimeCountManager::Step() {
  // A snapshot: callbacks may add or remove counters (even their own) without disturbing this step.
  const std::vector<std::shared_ptr<TimeCountModule>> snapshot = listTimeCount();
  // Erases by pointer, not name, so a namesake stays; if a callback has already removed the
  // counter, nothing happens.
  auto drop = [](const std::shared_ptr<TimeCountModule>& counter) {
    std::erase(listTimeCount(), counter);
  };
  for (const auto& counter : snapshot) {
    if (counter->timeRemain > 0) {
      counter->timeRemain -= 1;
      counter->onTick.Raise(counter->timeRemain, SecondsToTimeString(counter->timeRemain));
      // Read again after the tick, because a callback may have changed timeRemain; a counter
      // raised above zero lives on.
      if (counter->timeRemain > 0) continue;
      // Completion comes before removal, so a lookup by name inside the callback can still return
      // this finished counter.
      counter->onComplete.Raise();
      drop(counter);
    } else {
      drop(counter);
    }
  }
}

void TimeCountManager::Awake() {
  Singleton<TimeCountManager>::Awake();
  // The lambda captures nothing on purpose: the closure dies after this statement while the
  // coroutine goes on, so captures would dangle.
  m_routine = engine::Routines::Start(this, []() -> engine::Routine {
    for (;;) {
      Step();
      // Real time: the countdowns show calendar time, whatever the game's time scale.
      co_await engine::WaitForSecondsRealtime{1.0f};
    }
  }());
}

void TimeCountManager::OnDestroy() {
  engine::Routines::Stop(m_routine);
  m_routine = 0;
  Singleton<TimeCountManager>::OnDestroy();
}

}  // namespace game
