// The challenge calendar's month: where the days of a month lie in the grid, the won flags, paying for a missed day,
// and the milestone bar with its rewards paid once.

#include "game/events/daily_challenge_manager.h"

#include <gtest/gtest.h>

#include "game/profile/item_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::DailyChallengeManager;

struct MonthCase {
  int year, month;
  int startDayOfWeek;
  int days;
};

TEST(DailyChallengeLayout, PlacesTheFirstOnItsWeekdayAndKeepsTheMonthsLength) {
  const MonthCase cases[] = {
      {2023, 1, 0, 31},  // a Sunday: slot 0
      {2024, 1, 1, 31},  // Monday
      {2023, 8, 2, 31},  // Tuesday
      {2023, 2, 3, 28},  // Wednesday; February of a common year
      {2023, 6, 4, 30},  // Thursday
      {2023, 9, 5, 30},  // Friday
      {2023, 4, 6, 30},  // a Saturday: slot 6
      {2024, 2, 4, 29},  // February of a leap year
      {2100, 2, 1, 28},  // a century that is not a leap year
      {2000, 2, 2, 29},  // one that is
  };
  for (const MonthCase& c : cases) {
    const DailyChallengeManager::MonthLayout m = DailyChallengeManager::Layout(c.year, c.month);
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(m.startDayOfWeek, c.startDayOfWeek);
    EXPECT_EQ(m.daysOfMonth, c.days);
    // Slots before the 1st and after the last day are hidden; the rest count the days in order.
    for (int slot = 0; slot < 42; ++slot) {
      const int expected =
          slot < c.startDayOfWeek || slot >= c.startDayOfWeek + c.days ? 0 : slot - c.startDayOfWeek + 1;
      EXPECT_EQ(m.DayAt(slot), expected) << "slot " << slot;
    }
    EXPECT_EQ(m.SlotOf(1), c.startDayOfWeek);
    EXPECT_EQ(m.SlotOf(c.days), c.startDayOfWeek + c.days - 1);
  }
}

TEST(DailyChallengeDays, TodayIsFreeMissedDaysArePaidLaterDaysAreLocked) {
  using S = DailyChallengeManager::DayState;
  EXPECT_EQ(DailyChallengeManager::StateOf(10, 10, false), S::Today);
  EXPECT_EQ(DailyChallengeManager::StateOf(10, 10, true), S::Won);
  EXPECT_EQ(DailyChallengeManager::StateOf(3, 10, false), S::Missed);
  EXPECT_EQ(DailyChallengeManager::StateOf(3, 10, true), S::Won);
  EXPECT_EQ(DailyChallengeManager::StateOf(11, 10, false), S::Future);
}

struct MilestoneCase {
  int won;
  float fill;
  std::vector<bool> lit;
  std::vector<int> due;
};

TEST(DailyChallengeMilestones, FillLightAndPayAsTheCountSays) {
  const std::vector<int32_t> targets = {0, 3, 7, 14, 21, 28};
  const MilestoneCase cases[] = {
      {0, 0.0f, {false, false, false, false, false, false}, {}},
      {1, 0.2f / 3, {true, false, false, false, false, false}, {}},
      {3, 0.2f, {true, true, false, false, false, false}, {1}},
      {7, 0.4f, {true, true, true, false, false, false}, {1, 2}},
      // Past a milestone before the calendar was opened: it still pays.
      {8, 0.4f + 0.2f / 7, {true, true, true, false, false, false}, {1, 2}},
      {28, 1.0f, {true, true, true, true, true, true}, {1, 2, 3, 4, 5}},
      {31, 1.0f, {true, true, true, true, true, true}, {1, 2, 3, 4, 5}},
  };
  for (const MilestoneCase& c : cases) {
    SCOPED_TRACE(c.won);
    std::vector<bool> paid(31, false);
    DailyChallengeManager::Milestones m = DailyChallengeManager::EvaluateMilestones(targets, c.won, paid);
    EXPECT_NEAR(m.fill, c.fill, 1e-5);
    EXPECT_EQ(m.lit, c.lit);
    EXPECT_EQ(m.due, c.due);
    for (int k : c.due) EXPECT_TRUE(paid[static_cast<size_t>(k)]);
    // Opened again with the same count, nothing more is due; what was paid shows its tick.
    DailyChallengeManager::Milestones again = DailyChallengeManager::EvaluateMilestones(targets, c.won, paid);
    EXPECT_TRUE(again.due.empty());
    for (int k : c.due) EXPECT_TRUE(again.ticked[static_cast<size_t>(k)]);
    EXPECT_EQ(again.fill, m.fill);
  }
}

TEST(DailyChallengeMilestones, AMilestonePaidEarlierStaysLitWhenTheCountMovesOn) {
  std::vector<bool> paid(30, false);
  DailyChallengeManager::EvaluateMilestones({0, 3, 7, 14, 21, 28}, 3, paid);
  DailyChallengeManager::Milestones m = DailyChallengeManager::EvaluateMilestones({0, 3, 7, 14, 21, 28}, 5, paid);
  EXPECT_TRUE(m.due.empty());
  EXPECT_TRUE(m.ticked[1]);
  EXPECT_NEAR(m.fill, 0.2f + 0.2f * 2 / 4, 1e-5);
}

class DailyChallengeSave : public profiletest::ProfileTest {};

TEST_F(DailyChallengeSave, WonFlagsFollowTheMonthAndABadDayChangesNothing) {
  SetNow(2024, 2, 10);
  game::DataSaveModule& save = Start();
  ASSERT_EQ(save.allDailyChallengeStatus.size(), 29u);
  EXPECT_FALSE(DailyChallengeManager::IsDailyChallengeCompleted(10));
  DailyChallengeManager::SetDailyChallengeComplete(10);
  EXPECT_TRUE(DailyChallengeManager::IsDailyChallengeCompleted(10));
  EXPECT_EQ(DailyChallengeManager::CompletedCount(), 1);
  // Stored at once: a new run reads the flag back.
  EXPECT_TRUE(Restart().allDailyChallengeStatus[9]);

  enginetest::LogCapture log;
  DailyChallengeManager::SetDailyChallengeComplete(30);
  DailyChallengeManager::SetDailyChallengeComplete(0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index là 29 số lượng có là 29"));
  EXPECT_EQ(DailyChallengeManager::CompletedCount(), 1);
  EXPECT_FALSE(DailyChallengeManager::IsDailyChallengeCompleted(30));
}

TEST_F(DailyChallengeSave, AMissedDayCostsExactlyThirtyCoinsAndAShortfallSpendsNothing) {
  Start();
  game::ItemManager::SetItemValue(game::ItemName::COIN, 29);
  EXPECT_FALSE(DailyChallengeManager::PayMissedDayWithCoins());
  EXPECT_EQ(game::ItemManager::GetItemValue(game::ItemName::COIN), 29);
  game::ItemManager::SetItemValue(game::ItemName::COIN, 30);
  EXPECT_TRUE(DailyChallengeManager::PayMissedDayWithCoins());
  EXPECT_EQ(game::ItemManager::GetItemValue(game::ItemName::COIN), 0);
  game::ItemManager::SetItemValue(game::ItemName::COIN, 75);
  EXPECT_TRUE(DailyChallengeManager::PayMissedDayWithCoins());
  EXPECT_EQ(game::ItemManager::GetItemValue(game::ItemName::COIN), 45);
}

}  // namespace
