#include "tools/levelgen/stage_model.h"

#include <gtest/gtest.h>

#include "tests/levelgen/model_fixtures.h"

namespace levelgen {
namespace {

using test::MakeBoard;
using test::MakeHole;

TEST(StageModelTest, LiftAndDriveFollowTheRules) {
  StageModel m = test::OneSquare();
  StageState s = m.Initial();
  EXPECT_TRUE(m.CanLift(s, 0));
  EXPECT_FALSE(m.CanLift(s, 1));
  EXPECT_TRUE(m.CanReceive(s, 1));
  EXPECT_FALSE(m.CanReceive(s, 0));  // holds a nail
  EXPECT_EQ(m.Moves(s), (std::vector<StageMove>{{0, 1}}));
  EXPECT_FALSE(m.Apply(s, {1, 0}).has_value());  // no nail to lift
  EXPECT_FALSE(m.Apply(s, {0, 0}).has_value());
}

TEST(StageModelTest, LastPinGoneTheBoardFalls) {
  StageModel m = test::OneSquare();
  auto next = m.Apply(m.Initial(), {0, 1});
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->boards[0].status, BoardStatus::Gone);
  EXPECT_TRUE(m.Won(*next));
}

TEST(StageModelTest, OnePinLeftTheBarSwingsDownAndCoversNewHoles) {
  StageModel m = test::TwoPinBar();
  m.holes.push_back(MakeHole({1.2, -1.0}, false));  // h3, under the right pin
  m.Finish();
  StageState s = m.Initial();
  EXPECT_TRUE(m.CanReceive(s, 3));
  auto next = m.Apply(s, {0, 2});
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->boards[0].status, BoardStatus::Swung);
  EXPECT_EQ(next->boards[0].pivot, 1);
  EXPECT_NEAR(next->boards[0].turnMilli, 90000, 500);
  EXPECT_FALSE(m.CanReceive(*next, 3));  // the hanging bar now lies over it
  EXPECT_TRUE(m.CanReceive(*next, 0));   // and has left the hole it swung from
}

TEST(StageModelTest, ANailInTheWayStopsTheSwing) {
  StageModel m = test::TwoPinBar();
  m.holes.push_back(MakeHole({0.4, -1.0}, true));  // a nail pinning nothing, inside the swing
  m.Finish();
  auto next = m.Apply(m.Initial(), {0, 2});
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->boards[0].status, BoardStatus::Swung);
  EXPECT_GT(next->boards[0].turnMilli, 10000);
  EXPECT_LT(next->boards[0].turnMilli, 80000);
}

TEST(StageModelTest, AFallOntoABoardOfTheSameLayerIsRefused) {
  StageModel m;
  m.holes.push_back(MakeHole({0, 2.5}, true));
  m.holes.push_back(MakeHole({0, -0.5}, true));
  m.holes.push_back(MakeHole({2.2, 3}, false));
  m.boards.push_back(MakeBoard("square", {0, 2}, 0, 0, {0}));
  m.boards.push_back(MakeBoard("square", {0, -1}, 0, 0, {1}));
  m.Finish();
  StageState s = m.Initial();
  EXPECT_FALSE(m.Apply(s, {0, 2}).has_value());  // the upper square would land on the lower one
  auto lower = m.Apply(s, {1, 2});
  ASSERT_TRUE(lower.has_value());
  EXPECT_EQ(lower->boards[1].status, BoardStatus::Gone);
  // Boards of another layer pass through each other: the same fall is fine when the lower square is on layer 1
  // (its pin, which passes only through layer 1, still stands aside of the falling square's path).
  m.boards[1].layer = 1;
  m.holes[1].pos = {0.6, -0.5};
  m.boards[1].pos = {0.6, -1};
  m.Finish();
  EXPECT_TRUE(m.Apply(m.Initial(), {0, 2}).has_value());
}

TEST(StageModelTest, AFallingBoardSlidesOffASingleNail) {
  StageModel m = test::OneSquare();
  m.holes.push_back(MakeHole({0.3, -2.5}, true));  // h2: a bare nail below the square
  m.Finish();
  auto next = m.Apply(m.Initial(), {0, 1});
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->boards[0].status, BoardStatus::Gone);
}

TEST(StageModelTest, AKeySweptByAFallingBoardOpensItsLock) {
  StageModel m = test::OneSquare();
  ModelHole locked = MakeHole({-2.2, 2.5}, false);
  locked.locked = true;
  locked.hasKey = true;
  locked.keyPos = {0, -2.0};  // below the square
  m.holes.push_back(locked);  // h2
  m.Finish();
  StageState s = m.Initial();
  EXPECT_FALSE(m.CanReceive(s, 2));
  auto next = m.Apply(s, {0, 1});
  ASSERT_TRUE(next.has_value());
  EXPECT_TRUE(next->unlocked[2]);
  EXPECT_TRUE(m.CanReceive(*next, 2));
}

TEST(StageModelTest, CoveredHoleNeedsAHoleInEveryBoardAbove) {
  StageModel m = test::OneSquare(false);
  m.holes.push_back(MakeHole({0.3, -0.3}, false));  // h1 under the square
  m.Finish();
  EXPECT_FALSE(m.CanReceive(m.Initial(), 1));
  m.boards[0].holes.push_back(1);  // a hidden nail's hole through the square
  EXPECT_TRUE(m.CanReceive(m.Initial(), 1));
}

TEST(StageModelTest, StateKeysTellStatesApart) {
  StageModel m = test::TwoPinBar();
  StageState a = m.Initial();
  StageState b = *m.Apply(a, {0, 2});
  EXPECT_NE(a.Key(), b.Key());
  EXPECT_EQ(a.Key(), m.Initial().Key());
}

}  // namespace
}  // namespace levelgen

namespace levelgen {
namespace {

TEST(StageModelLiveTest, ReadsPlacedSwungAndGoneBoardsFromALiveGame) {
  StageModel m = test::TwoPinBar();
  StageState swung = *m.Apply(m.Initial(), {0, 2});
  LiveStage live;
  live.nail = swung.nail;
  // The bar hangs from the right pin, turned a quarter: its centre is 1.2 below that pin.
  live.boards.push_back({false, {1.2, -1.2}, 90});
  std::optional<StageState> s = m.FromLive(live);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->boards[0].status, BoardStatus::Swung);
  EXPECT_EQ(s->boards[0].pivot, 1);
  EXPECT_EQ(s->Key(), swung.Key());

  live.boards[0] = {false, {0, 0}, 0};
  live.nail = m.Initial().nail;
  EXPECT_EQ(m.FromLive(live)->Key(), m.Initial().Key());

  live.boards[0].gone = true;
  EXPECT_TRUE(m.Won(*m.FromLive(live)));
  live.nail.pop_back();
  EXPECT_FALSE(m.FromLive(live).has_value());
}

}  // namespace
}  // namespace levelgen
