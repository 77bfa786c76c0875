// The bombs' budgets: the shipped levels keep the rule they were made with; from the level the tighter bombs
// begin at, spare moves and seconds shrink band by band, never below what a plan needs.
#include "tools/levelgen/difficulty_curve.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(DifficultyCurveTest, MoveBombSlackShrinksBandByBandAndAlwaysLeavesThePlanRoom) {
  constexpr int from = DifficultyCurve::kTighterBombsPlanned;
  struct Case {
    int level, roll, slack;
  };
  const Case cases[] = {{100, 0, 3}, {599, 2, 5}, {600, 0, 3}, {600, 2, 4}, {799, 1, 3}, {800, 0, 2},
                        {800, 1, 3}, {1000, 1, 2}, {1000, 2, 3}, {1200, 2, 2}, {1400, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(DifficultyCurve::MoveBombSlack(c.level, c.roll, from), c.slack);
    // The plan's last move must come before the count runs out.
    EXPECT_GE(DifficultyCurve::MoveBombSlack(c.level, c.roll, from), 2);
  }
  // The shipped levels keep the rule they were made with.
  for (int level : {600, 1000, 1400})
    EXPECT_EQ(DifficultyCurve::MoveBombSlack(level, 1), 4) << level;
}

TEST(DifficultyCurveTest, TimeBombSecondsGiveLessPaceAndMarginLater) {
  constexpr int from = DifficultyCurve::kTighterBombsPlanned;
  // Before the tighter bombs: 4 s a move and 20 s, at least 30 s.
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(300, 0, 10, from), 60);
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(300, 0, 2, from), 30);
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(600, 1, 20, from), 100);
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1000, 1, 20, from), 84);   // 3.5 s a move, 14 s over
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1400, 1, 20, from), 68);   // 3 s a move, 8 s over
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1400, 0, 40, from), 85);   // the easy stage's clock caps it
  int last = 1000;
  for (int level = 600; level <= 1400; level += 100) {
    int t = DifficultyCurve::TimeBombSeconds(level, 1, 20, from);
    EXPECT_LE(t, last) << level;
    EXPECT_GT(t, 20 * DifficultyCurve::kSecondsPerPlannedMove) << level;  // a player's pace always fits
    last = t;
  }
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1400, 1, 20), 100) << "the shipped levels keep their rule";
}

}  // namespace
}  // namespace levelgen
