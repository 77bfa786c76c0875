/*
 * Works out the calendar from the game clock, the saved won flags and a list of milestone targets.
 * Start fills the month statics, which then stay as they are until ComputeMonth is called again.
 * Days count from 1 but the saved flags from 0, so day 1 is flag 0, and both flag accessors check
 * the range first. PayMissedDayWithCoins only takes the coins, and EvaluateMilestones only marks
 * and reports what is due; granting the rewards is left to the caller.
 */
#include "game/events/daily_challenge_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {

int DailyChallengeManager::MonthLayout::DayAt(int slot) const {
  // With the 1st on weekday 3 and 31 days, slots 3 to 33 are in use: slot 5 gives 5 - 3 + 1 = day
  // 3, while slots 2 and 34 give 0.
  if (slot < startDayOfWeek || slot > startDayOfWeek + daysOfMonth - 1) return 0;
  return slot - startDayOfWeek + 1;
}

DailyChallengeManager::MonthLayout DailyChallengeManager::Layout(int year, int month) {
  MonthLayout m;
  m.daysOfMonth = DateTime::DaysInMonth(year, month);
  m.startDayOfWeek = DateTime::FromParts(year, month, 1).DayOfWeek();
  return m;
}

void DailyChallengeManager::ComputeMonth(DateTime now) {
  today = now.Date();
  const MonthLayout m = Layout(now.Year(), now.Month());
  daysOfMonth = m.daysOfMonth;
  startDayOfMonth = DateTime::FromParts(now.Year(), now.Month(), 1);
  startDayOfWeek = m.startDayOfWeek;
}

void DailyChallengeManager::Start() { ComputeMonth(GameManager::Now()); }

bool DailyChallengeManager::IsDailyChallengeCompleted(int day) {
  const std::vector<bool>& flags = GameManager::dataSave().allDailyChallengeStatus;
  return day >= 1 && static_cast<size_t>(day) <= flags.size() && flags[static_cast<size_t>(day - 1)];
}

void DailyChallengeManager::SetDailyChallengeComplete(int day) {
  std::vector<bool>& flags = GameManager::dataSave().allDailyChallengeStatus;
  if (day < 1 || static_cast<size_t>(day) > flags.size()) {
    engine::Log::Error("Index là " + std::to_string(day - 1) + " số lượng có là " + std::to_string(flags.size()));
    return;
  }
  flags[static_cast<size_t>(day - 1)] = true;
  GameManager::SaveData();
}

int DailyChallengeManager::CompletedCount() {
  const std::vector<bool>& flags = GameManager::dataSave().allDailyChallengeStatus;
  return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

// The order of the tests matters: a later day is Future even if its flag is set, and today once
// won is Won, not Today. With today 10, an unwon 9 is Missed.
DailyChallengeManager::DayState DailyChallengeManager::StateOf(int day, int todayDay, bool won) {
  if (day > todayDay) return DayState::Future;
  if (won) return DayState::Won;
  return day == todayDay ? DayState::Today : DayState::Missed;
}

bool DailyChallengeManager::PayMissedDayWithCoins() {
  // The balance is checked before anything is spent: 29 coins are refused, 30 leave 0.
  if (ItemManager::GetItemValue(ItemName::COIN) < kMissedDayCoins) return false;
  ItemManager::RaiseItem(ItemName::COIN, -kMissedDayCoins, "Daily_Challenge_Play", ItemSourceType::Exchange);
  return true;
}

// The bar has one equal segment between each pair of neighbouring milestones; inside the segment that holds the
// count it fills in proportion.
DailyChallengeManager::Milestones DailyChallengeManager::EvaluateMilestones(const std::vector<int32_t>& targets,
                                                                            int won, std::vector<bool>& paid) {
  Milestones r;
  const size_t m = targets.size();
  r.lit.assign(m, false);
  r.ticked.assign(m, false);
  if (paid.size() < m) paid.resize(m, false);
  if (won <= 0 || m < 2) return r;
  // Targets are expected in ascending order. For 0, 5, 10, 20 and 7 days won, a segment is 1/3:
  // the first is full and the second adds 1/3 * 2/5, so the fill is about 0.47 and milestone 1 is
  // due if unpaid.
  const float segment = 1.0f / static_cast<float>(m - 1);
  for (size_t k = 1; k < m; ++k) {
    const int lo = targets[k - 1], hi = targets[k];
    r.lit[k - 1] = true;
    if (lo >= won || hi < won) {
      r.fill += segment;
      continue;
    }
    // Here lo < won <= hi, so hi - lo is above 0 and the division is defined.
    r.fill += segment * static_cast<float>(won - lo) / static_cast<float>(hi - lo);
    if (won == hi) r.lit[k] = true;
    break;
  }
  // Every milestone reached and not yet paid pays now, even when the count went past it before the calendar was
  // opened again: a reward earned is never lost for having been seen late.
  for (size_t k = 1; k < m; ++k)
    if (targets[k] <= won && !paid[k]) {
      paid[k] = true;
      r.due.push_back(static_cast<int>(k));
    }
  for (size_t k = 0; k < m; ++k)
    if (paid[k]) r.lit[k] = r.ticked[k] = true;
  r.fill = std::clamp(r.fill, 0.0f, 1.0f);
  return r;
}

}  // namespace game
