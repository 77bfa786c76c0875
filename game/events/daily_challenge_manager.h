#pragma once
// DailyChallengeManager: the challenge calendar's month — how the days of the current month lie in the grid, which
// days are won, paying for a missed day, and the milestone bar of days won this month. The maths are pure
// functions of their inputs so each month and each count can be checked on its own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/profile/date_time.h"

namespace game {

class DailyChallengeManager : public engine::Component {
 public:
  /// Coins a missed day costs.
  static constexpr int kMissedDayCoins = 30;

  /// Computed when the manager starts in a scene.
  static inline DateTime today;
  static inline int daysOfMonth = 30;
  static inline DateTime startDayOfMonth;
  /// Weekday of the 1st, Sunday = 0 … Saturday = 6.
  static inline int startDayOfWeek = 0;

  struct MonthLayout {
    int daysOfMonth = 0;
    /// Weekday of the 1st, Sunday = 0.
    int startDayOfWeek = 0;
    /// Day of month in grid slot `slot`, or 0 when the slot is hidden.
    int DayAt(int slot) const;
    /// Grid slot of a day of the month.
    int SlotOf(int day) const { return startDayOfWeek + day - 1; }
  };
  /// The grid of a month (month 1..12).
  static MonthLayout Layout(int year, int month);
  /// Sets the statics from a date.
  static void ComputeMonth(DateTime now);

  /// The won flag of a day (false outside the month's flags).
  static bool IsDailyChallengeCompleted(int day);
  /// Sets a day's won flag and saves; a day outside the flags is logged and changes nothing.
  static void SetDailyChallengeComplete(int day);
  /// Days won this month.
  static int CompletedCount();

  /// What a tap on a day's slot offers.
  enum class DayState { Future, Today, Missed, Won };
  static DayState StateOf(int day, int todayDay, bool won);

  /// Pays a missed day in coins: false (nothing spent) when fewer than kMissedDayCoins are held.
  static bool PayMissedDayWithCoins();

  /// The milestone bar for `won` days won: the fill (0..1), which milestones are lit and which become due — every
  /// milestone reached whose paid flag is clear (the flag is set here, so each pays once). `targets` start with the
  /// bar's 0 mark; `paid` is indexed by milestone and grows when it is shorter than `targets`.
  struct Milestones {
    float fill = 0;
    std::vector<bool> lit;
    std::vector<bool> ticked;
    std::vector<int> due;
  };
  static Milestones EvaluateMilestones(const std::vector<int32_t>& targets, int won, std::vector<bool>& paid);

  void Start() override;
  std::string TypeName() const override { return "DailyChallengeManager"; }
};

}  // namespace game
