// The bombs' budgets: levels below the tighter bombs keep the rule they were made with; from there, spare moves
// and seconds shrink band by band, never below what a plan needs, and bombs come more often.
#include "tools/levelgen/difficulty_curve.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(DifficultyCurveTest, MoveBombSlackShrinksBandByBandAndAlwaysLeavesThePlanRoom) {
  constexpr int from = DifficultyCurve::kTighterBombsFrom;
  constexpr int through = DifficultyCurve::kTighterBombsPlannedThrough;
  struct Case {
    int level, roll, slack;
  };
  const Case cases[] = {{100, 0, 3}, {599, 2, 5}, {600, 0, 3}, {600, 2, 4}, {799, 1, 3}, {800, 0, 2},
                        {800, 1, 3}, {1000, 1, 2}, {1000, 2, 3}, {1200, 2, 2}, {1400, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(DifficultyCurve::MoveBombSlack(c.level, c.roll, from, through), c.slack);
    // The plan's last move must come before the count runs out.
    EXPECT_GE(DifficultyCurve::MoveBombSlack(c.level, c.roll, from, through), 2);
  }
  // The levels made before keep the rule they were made with; every shipped level from 600 on is remade.
  for (int level : {25, 300, 599}) EXPECT_EQ(DifficultyCurve::MoveBombSlack(level, 1), 4) << level;
  for (const Case& c : {Case{700, 1, 3}, Case{1000, 1, 2}, Case{1400, 1, 2}})
    EXPECT_EQ(DifficultyCurve::MoveBombSlack(c.level, c.roll), c.slack) << c.level;
  EXPECT_EQ(DifficultyCurve::kTighterBombsThrough, through) << "the tighter bombs reach as far as planned";
  // A level past the bound keeps the old rule.
  EXPECT_EQ(DifficultyCurve::MoveBombSlack(1000, 1, from, 999), 4);
  EXPECT_EQ(DifficultyCurve::MoveBombSlack(1400, 0, from, 1399), 3);
  EXPECT_EQ(from, 600);
}

TEST(DifficultyCurveTest, TimeBombSecondsGiveLessPaceAndMarginLater) {
  constexpr int from = DifficultyCurve::kTighterBombsFrom;
  constexpr int through = DifficultyCurve::kTighterBombsPlannedThrough;
  // Before the tighter bombs: 4 s a move and 20 s, at least 30 s.
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(300, 0, 10, from, through), 60);
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(300, 0, 2, from, through), 30);
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(600, 1, 20, from, through), 100);
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1000, 1, 20, from, through), 84);   // 3.5 s a move, 14 s over
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1400, 1, 20, from, through), 68);   // 3 s a move, 8 s over
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1400, 0, 40, from, through), 85);   // the easy stage's clock caps it
  int last = 1000;
  for (int level = 600; level <= 1400; level += 100) {
    int t = DifficultyCurve::TimeBombSeconds(level, 1, 20, from, through);
    EXPECT_LE(t, last) << level;
    EXPECT_GT(t, 20 * DifficultyCurve::kSecondsPerPlannedMove) << level;  // a player's pace always fits
    last = t;
  }
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(599, 1, 20), 100) << "the levels made before keep their rule";
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(700, 1, 20), 96);
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1400, 1, 20), 68) << "remade with the tighter bombs";
  EXPECT_EQ(DifficultyCurve::TimeBombSeconds(1400, 1, 20, from, 1399), 100) << "past the bound: the old rule";
}

// Per band of 200 levels: the mean spare moves over the three rolls and the seconds over a player's pace for a
// plan of 20 moves.
TEST(DifficultyCurveTest, SlackAndMarginPerBand) {
  constexpr int from = DifficultyCurve::kTighterBombsFrom;
  constexpr int through = DifficultyCurve::kTighterBombsPlannedThrough;
  struct Band {
    int level;
    double slack;
    int margin;
  };
  const Band bands[] = {{300, 4.0, 40}, {700, 10.0 / 3, 36}, {900, 8.0 / 3, 28}, {1100, 7.0 / 3, 20},
                        {1300, 2.0, 12}, {1400, 2.0, 8}};
  double lastSlack = 5;
  int lastMargin = 1000;
  for (const Band& b : bands) {
    SCOPED_TRACE(b.level);
    double slack = 0;
    for (int roll = 0; roll < 3; ++roll) slack += DifficultyCurve::MoveBombSlack(b.level, roll, from, through);
    EXPECT_DOUBLE_EQ(slack / 3, b.slack);
    const int margin = DifficultyCurve::TimeBombSeconds(b.level, 1, 20, from, through) -
                       static_cast<int>(20 * DifficultyCurve::kSecondsPerPlannedMove);
    EXPECT_EQ(margin, b.margin);
    EXPECT_LE(slack / 3, lastSlack);
    EXPECT_LE(margin, lastMargin);
    lastSlack = slack / 3;
    lastMargin = margin;
  }
}

// Bombs on a stage: the levels below the tighter bombs keep the bombs they were made with (their files are
// shipped and proven); from there the share of bomb stages rises band by band.
TEST(DifficultyCurveTest, BombsComeMoreOftenBandByBandAndEarlierLevelsKeepTheirs) {
  for (int level = 2; level < DifficultyCurve::kTighterBombsFrom; ++level)
    for (int stage = 0; stage < 2; ++stage) {
      const StageRecipe r = DifficultyCurve::For(level, stage);
      ASSERT_EQ(r.moveBomb, level >= 25 && (level % 6 == 0 || (stage == 1 && level % 4 == 0))) << level;
      ASSERT_EQ(r.timeBomb, level >= 40 && level % 7 == 3) << level;
      ASSERT_EQ(r.boardBomb, level >= 30 && level % 5 == 2) << level;
    }
  // Levels past the bound keep theirs too (the shipped bound now covers every level, so a lower one is asked).
  for (int level = 1000; level <= 1400; ++level)
    for (int stage = 0; stage < 2; ++stage) {
      const StageRecipe r = DifficultyCurve::For(level, stage, 999);
      ASSERT_EQ(r.moveBomb, level % 6 == 0 || (stage == 1 && level % 4 == 0)) << level;
      ASSERT_EQ(r.timeBomb, level % 7 == 3) << level;
    }
  // The shipped recipe is the planned one from 600 on: the more frequent bombs are in every band.
  for (int level = DifficultyCurve::kTighterBombsFrom; level <= 1400; ++level)
    for (int stage = 0; stage < 2; ++stage) {
      const StageRecipe r = DifficultyCurve::For(level, stage);
      const StageRecipe planned = DifficultyCurve::For(level, stage, DifficultyCurve::kTighterBombsPlannedThrough);
      ASSERT_EQ(r.moveBomb, planned.moveBomb) << level;
      ASSERT_EQ(r.timeBomb, planned.timeBomb) << level;
    }
  EXPECT_TRUE(DifficultyCurve::For(1400, 0).moveBomb) << "the last band puts move bombs on easy stages";
  EXPECT_TRUE(DifficultyCurve::For(1203, 1).moveBomb) << "and on more difficult ones";
  auto share = [](int from, int to) {
    int bombs = 0;
    for (int level = from; level <= to; ++level)
      for (int stage = 0; stage < 2; ++stage) {
        const StageRecipe r = DifficultyCurve::For(level, stage, DifficultyCurve::kTighterBombsPlannedThrough);
        bombs += r.moveBomb + r.timeBomb;
      }
    return static_cast<double>(bombs) / (2 * (to - from + 1));
  };
  const double before = share(400, 599);
  const double shares[] = {share(600, 799), share(800, 999), share(1000, 1199), share(1200, 1399)};
  EXPECT_GT(shares[0], before);
  EXPECT_GT(shares[1], shares[0]);
  EXPECT_GT(shares[2], shares[1]);
  EXPECT_GT(shares[3], shares[2]);
}

}  // namespace
}  // namespace levelgen
