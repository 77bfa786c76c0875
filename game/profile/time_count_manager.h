#pragma once
// TimeCountManager: the shared countdowns of the live events, stepped once per real-time second.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routines.h"
#include "game/profile/singleton.h"
#include "game/profile/time_count_module.h"

namespace game {

class TimeCountManager : public Singleton<TimeCountManager> {
 public:
  /// The counters in order of registration (shared so a step can work on a snapshot while callbacks change the
  /// list).
  static std::vector<std::shared_ptr<TimeCountModule>>& listTimeCount();

  /// Appends a counter of `time` seconds; either callback may be empty. Two counters may share a name; lookups
  /// find the first.
  static void AddTimeCount(TimeCountName name, int64_t time, std::function<void()> onComplete = {},
                           std::function<void(int64_t, std::string)> onTick = {});
  /// The first counter of that name, or null. Callers add their callbacks to it and remove them when destroyed.
  static TimeCountModule* GetTimeCountModule(TimeCountName name);
  /// Removes every counter of that name.
  static void RemoveTimeCount(TimeCountName name);
  /// "1D3h", "5h4m3s", "12m5s", "0s": the largest unit first, numbers not padded.
  static std::string SecondsToTimeString(int64_t totalSeconds);

  /// One step: every counter above zero loses a second and ticks; those reaching zero complete and go; those
  /// already at zero or below go without a call.
  static void Step();

  /// Starts counting: one step at once, then one per real-time second.
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "TimeCountManager"; }

 private:
  engine::RoutineHandle m_routine = 0;
};

}  // namespace game
