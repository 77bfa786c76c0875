/*
 * Keeps a repeating event calendar and the player's place on its reward ladder. Awake steps the
 * stored dates to the current period and, when a new event has begun, saves them with the ladder
 * back at 0. It leaves the dates in static fields, which TimeStatus later compares with the clock.
 * The handler that Awake subscribes to OnRewardItem advances the saved step, so the event must be
 * raised while that subscription stands.
 */
#include "game/spring_treasure/spring_treasure_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/profile/game_manager.h"
#include "game/profile/time_count_manager.h"

namespace game {

std::string SpringTreasureTimeStatusText(SpringTreasureTimeStatus s) {
  switch (s) {
    case SpringTreasureTimeStatus::IN_EVENT: return "IN_EVENT";
    case SpringTreasureTimeStatus::WAITING_NEXT_SEASON: return "WAITING_NEXT_SEASON";
    case SpringTreasureTimeStatus::ERROR: return "ERROR";
  }
  return "ERROR";
}

engine::Event<int>& SpringTreasureManager::OnRewardItem() {
  static engine::Event<int> e;
  return e;
}

SpringTreasureManager::Season SpringTreasureManager::ComputeSeason(int64_t storedStart, int64_t storedEnd,
                                                                   DateTime now) {
  Season s;
  s.start = DateTime::FromTicks(storedStart);
  s.end = DateTime::FromTicks(storedEnd);
  // Step whole periods while now lies past the next season's start (the same as stepping one at a time, without
  // ninety thousand steps on a fresh record).
  const int64_t past = now - s.start;
  if (past > kPeriodTicks) {
    // Rounding up and taking one off gives the periods to skip. With now 20 days past the start,
    // 20 / 8 rounds up to 3, so 2 are skipped: the start moves 16 days and now stands 4 days into
    // the new event.
    const int64_t periods = (past + kPeriodTicks - 1) / kPeriodTicks - 1;
    s.start = s.start.AddTicks(periods * kPeriodTicks);
    s.end = s.start.AddTicks(kEventTicks);
    s.newEvent = true;
  }
  s.next = s.start.AddTicks(kPeriodTicks);
  return s;
}

SpringTreasureTimeStatus SpringTreasureManager::StatusAt(const Season& s, DateTime now) {
  if (s.start <= now && now < s.end) return SpringTreasureTimeStatus::IN_EVENT;
  if (s.end <= now && now < s.next) return SpringTreasureTimeStatus::WAITING_NEXT_SEASON;
  return SpringTreasureTimeStatus::ERROR;
}

SpringTreasureTimeStatus SpringTreasureManager::TimeStatus() {
  return StatusAt({DateStart, DateEnd, DateNextSeason, false}, GameManager::Now());
}

int SpringTreasureManager::CurrentID() { return GameManager::dataSave().endlessTreasureCurrentRewardID; }

void SpringTreasureManager::Awake() {
  Singleton::Awake();
  DataSaveModule& d = GameManager::dataSave();
  const DateTime now = GameManager::Now();
  const Season s = ComputeSeason(d.endlessTimeSub, d.endlessTimeEnd, now);
  DateStart = s.start;
  DateEnd = s.end;
  DateNextSeason = s.next;
  if (s.newEvent) {
    d.endlessTreasureCurrentRewardID = 0;
    d.endlessTimeSub = s.start.Ticks();
    d.endlessTimeEnd = s.end.Ticks();
    GameManager::SaveData();
  }
  if (d.endlessTreasureCurrentRewardID < 0) {
    engine::Log::Warning("SpringTreasureManager: step " + std::to_string(d.endlessTreasureCurrentRewardID) +
                         " is below 0; 0 used");
    d.endlessTreasureCurrentRewardID = 0;
  }
  // The handler ignores the index it is given and adds one, so a paid step must be announced once
  // only.
  m_reward = OnRewardItem().Subscribe([](int) {
    GameManager::dataSave().endlessTreasureCurrentRewardID += 1;
    GameManager::SaveData();
  });
  const SpringTreasureTimeStatus status = StatusAt(s, now);
  engine::Log::Info("Time Status là " + SpringTreasureTimeStatusText(status));
  // Removed whatever the status, so that a countdown from an earlier start does not run on into
  // the day off.
  TimeCountManager::RemoveTimeCount(TimeCountName::Spring_Treasure);
  if (status == SpringTreasureTimeStatus::IN_EVENT) {
    const double seconds = static_cast<double>(s.end - now) / DateTime::kTicksPerSecond;
    TimeCountManager::AddTimeCount(TimeCountName::Spring_Treasure, std::llround(seconds));
  }
}

void SpringTreasureManager::OnDestroy() {
  // The handler does not depend on this object; left subscribed, it would move the ladder two
  // steps per payment after another Awake.
  OnRewardItem().Unsubscribe(m_reward);
  Singleton::OnDestroy();
}

}  // namespace game
