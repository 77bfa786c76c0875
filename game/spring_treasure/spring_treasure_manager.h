#pragma once
// SpringTreasureManager: the weekly treasure's dates (seven event days, one day off, on 8-day periods counted from
// 0001-01-01) and the next step of its ladder.

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "game/profile/date_time.h"
#include "game/profile/singleton.h"
#include "game/spring_treasure/spring_treasure_reward_database.h"
#include "game/spring_treasure/spring_treasure_time_status.h"

namespace game {

class SpringTreasureManager : public Singleton<SpringTreasureManager> {
 public:
  static constexpr int64_t kPeriodTicks = 8 * DateTime::kTicksPerDay;
  static constexpr int64_t kEventTicks = 7 * DateTime::kTicksPerDay;

  SpringTreasureRewardDatabase data;
  static inline DateTime DateStart, DateEnd, DateNextSeason;
  /// Raised with a step's index once it is paid out; the manager moves the next step on and saves.
  static engine::Event<int>& OnRewardItem();

  /// The event's dates for a stored start and end at `now`.
  struct Season {
    DateTime start, end, next;
    /// A later event than the stored one has begun.
    bool newEvent = false;
  };
  static Season ComputeSeason(int64_t storedStart, int64_t storedEnd, DateTime now);
  /// IN_EVENT in [start, end), WAITING_NEXT_SEASON in [end, next), ERROR otherwise.
  static SpringTreasureTimeStatus StatusAt(const Season& season, DateTime now);
  /// The status now, from the dates of the last start.
  static SpringTreasureTimeStatus TimeStatus();
  /// The next step (the saved index).
  static int CurrentID();

  /// Works out the dates (a new event restarts the ladder), listens for paid steps and, while the event runs,
  /// registers the `Spring_Treasure` countdown.
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SpringTreasureManager"; }

 private:
  engine::EventHandle m_reward = 0;
};

}  // namespace game
