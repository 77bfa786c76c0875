/*
 * Drives SettleRule with hand-made successions of LiveState, one Observe call per time slice,
 * until the rule says the boards have settled. The rule starts from the state given to its
 * constructor, and the tests alter positions, hinges, destroyed boards and outcomes to reach its
 * different ways of ending the wait. Still is also checked on its own, as a comparison of two
 * states.
 */
#include "tools/levelverify/settle_rule.h"

#include <gtest/gtest.h>

#include "tests/levelverify/canned.h"

namespace levelverify {
namespace {

LiveState Loaded() { return LiveState::FromJson(test::TwoBarsJustLoaded()); }

// Takes the state by value, so the caller's copy keeps the old pose and can serve as the earlier
// side of a comparison.
LiveState Moved(LiveState s, size_t board, double dx, double turn) {
  s.boards[board].position.x += dx;
  s.boards[board].rotation += turn;
  return s;
}

TEST(SettleRuleTest, BoardsThatDoNotMoveAreSettledAfterOneSlice) {
  LiveState s = Loaded();
  SettleRule rule(s);
  EXPECT_TRUE(rule.Observe(Moved(s, 0, 0.005, 0.2)));
  EXPECT_FALSE(rule.gaveUp());
  EXPECT_DOUBLE_EQ(rule.waited(), SettleRule::kSliceSeconds);
}

TEST(SettleRuleTest, StillnessIsJudgedPerBoardAndAcrossTheFullTurn) {
  LiveState s = Loaded();
  EXPECT_FALSE(SettleRule::Still(s, Moved(s, 1, 0.02, 0)));
  EXPECT_FALSE(SettleRule::Still(s, Moved(s, 0, 0, 1.0)));
  // 359.9° and 0.1° are two tenths of a degree apart.
  LiveState a = s, b = s;
  a.boards[0].rotation = 359.9;
  b.boards[0].rotation = 0.1;
  EXPECT_TRUE(SettleRule::Still(a, b));
  LiveState gone = s;
  gone.boards[0].destroyed = true;
  EXPECT_FALSE(SettleRule::Still(s, gone)) << "a board destroyed in the slice may have shaken the rest";
  LiveState loose = s;
  loose.boards[1].pinned = 0;
  EXPECT_FALSE(SettleRule::Still(s, loose));
}

TEST(SettleRuleTest, ASwingingBoardOnAScrewIsSettledOnceNothingElseHappens) {
  LiveState s = Loaded();
  SettleRule rule(s);
  int slices = 0;
  LiveState now = s;
  bool settled = false;
  while (!settled && slices < 100) {
    // Every slice differs from the one before by half a unit and 30 degrees, so stillness can't
    // end this wait; only the unchanged pins can.
    now = Moved(now, 0, (slices % 2 ? -0.5 : 0.5), (slices % 2 ? -30 : 30));  // a pendulum that never rests
    settled = rule.Observe(now);
    ++slices;
  }
  EXPECT_TRUE(settled);
  EXPECT_FALSE(rule.gaveUp());
  EXPECT_EQ(slices, 4) << "kQuietSeconds of unchanged hinges";
}

TEST(SettleRuleTest, AFallingBoardIsWaitedForUntilItIsGone) {
  LiveState s = Loaded();
  // The board is loose before the rule sees its first state, so its release does not count as a
  // change during the wait.
  s.boards[1].pinned = 0;
  SettleRule rule(s);
  LiveState now = s;
  for (int i = 0; i < 10; ++i) {
    now.boards[1].position.y -= 1.0;
    ASSERT_FALSE(rule.Observe(now)) << "slice " << i;
  }
  now.boards[1].destroyed = true;
  now.boardsGone = 1;
  EXPECT_FALSE(rule.Observe(now)) << "a board just left: the rest may still be shaking";
  // The same state is observed twice: nothing differs from the slice in which the board vanished,
  // so the wait can end.
  EXPECT_TRUE(rule.Observe(now));
}

TEST(SettleRuleTest, WaitingStopsAtTheLimit) {
  LiveState s = Loaded();
  s.boards[1].pinned = 0;  // rocking on a nail for ever
  SettleRule rule(s);
  LiveState now = s;
  int slices = 0;
  while (!rule.Observe(now = Moved(now, 1, slices % 2 ? 0.1 : -0.1, 0))) ++slices;
  EXPECT_TRUE(rule.gaveUp());
  // The wait grows in whole slices, hence a tolerance of one slice around the limit.
  EXPECT_NEAR(rule.waited(), SettleRule::kMaxSeconds, SettleRule::kSliceSeconds);
}

TEST(SettleRuleTest, AWinOrALossEndsTheWait) {
  LiveState s = Loaded();
  s.boards[1].pinned = 0;
  {
    SettleRule rule(s);
    LiveState won = Moved(s, 1, 1, 0);
    won.wins = 1;
    EXPECT_TRUE(rule.Observe(won));
  }
  {
    SettleRule rule(s);
    LiveState lost = Moved(s, 1, 1, 0);
    lost.lost = true;
    EXPECT_TRUE(rule.Observe(lost));
  }
}

}  // namespace
}  // namespace levelverify
