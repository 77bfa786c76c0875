#include "tools/levelgen/stage_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/levelgen/model_fixtures.h"
#include "tools/levelgen/stage_frame.h"
#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_text.h"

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

TEST(StageModelTest, AFallingBoardBombBlowsAwayTheBoardItMeetsAndFreesItsScrews) {
  StageModel m;
  m.holes.push_back(MakeHole({0, 2.5}, true));
  // The lower square (layer 1) stands beside the falling one's path, its screw out of the way: only the bomb's
  // disc reaches it.
  m.holes.push_back(MakeHole({1.4, -0.5}, true));
  m.holes.push_back(MakeHole({2.2, 3}, false));
  m.boards.push_back(MakeBoard("square", {0, 2}, 0, 0, {0}));
  m.boards.push_back(MakeBoard("square", {1.4, -1}, 0, 1, {1}));
  m.boards[0].bomb = true;
  m.boards[0].bombRadius = 0.7;
  m.Finish();
  auto next = m.Apply(m.Initial(), {0, 2});
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->boards[0].status, BoardStatus::Gone);
  EXPECT_EQ(next->boards[1].status, BoardStatus::Gone);
  EXPECT_FALSE(next->nail[1]);
  EXPECT_TRUE(m.Won(*next));
  // Without the bomb's help the upper square passes through and the lower one stays.
  m.boardBombs = false;
  next = m.Apply(m.Initial(), {0, 2});
  ASSERT_TRUE(next.has_value());
  EXPECT_NE(next->boards[1].status, BoardStatus::Gone);
  EXPECT_FALSE(m.Won(*next));
  // A bomb on a board that still hangs on a screw never goes off.
  m.boardBombs = true;
  m.boards[0].bomb = false;
  m.boards[1].bomb = true;
  m.boards[1].bombRadius = 0.7;
  next = m.Apply(m.Initial(), {0, 2});
  ASSERT_TRUE(next.has_value());
  EXPECT_NE(next->boards[1].status, BoardStatus::Gone);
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

// The move test: a board counts when its outline shares area with the 0.15 square on the hole (not within a
// reach of its centre), and only a board hole within 0.06 of the hole cancels it.
struct CoverCase {
  const char* what;
  double rotation;
  Point2 hole;
  bool covered;
};

TEST(StageModelTest, ABoardCoversAHoleWhenItsOutlineMeetsTheSquare) {
  const double tip = 0.8 * std::sqrt(2.0);
  const CoverCase cases[] = {
      {"inside the wood", 0, {0.3, -0.3}, true},
      {"square overlaps the right edge", 0, {0.874, 0}, true},
      {"square just clear of the right edge", 0, {0.876, 0}, false},
      {"0.10 off the edge, nearer than the old reach", 0, {0.9, 0}, false},
      {"corner inside the square's corner", 0, {0.87, 0.87}, true},
      {"diagonal 0.113 off the corner, square clear", 0, {0.88, 0.88}, false},
      {"turned board's tip inside the square", 45, {tip + 0.07, 0}, true},
      {"turned board's tip clear of the square", 45, {tip + 0.08, 0}, false},
      {"square's corner over the turned board's edge", 45, {0.62, 0.62}, true},
      {"square's corner clear of the turned board's edge", 45, {0.67, 0.67}, false},
  };
  for (const CoverCase& c : cases) {
    StageModel m;
    m.holes.push_back(MakeHole({0, 0.5}, true));
    m.holes.push_back(MakeHole(c.hole, false));
    m.boards.push_back(MakeBoard("square", {0, 0}, c.rotation, 0, {0}));
    m.Finish();
    StageState s;
    s.nail = {true, false};
    s.unlocked = {false, false};
    s.passLayers.assign(2, 0);
    s.boards.assign(1, BoardPose{});
    EXPECT_EQ(m.Covers(0, BoardPose{}, c.hole), c.covered) << c.what;
    EXPECT_EQ(m.CoverSum(s, 1), c.covered ? 1 : 0) << c.what;
    EXPECT_EQ(m.CanReceive(s, 1), !c.covered) << c.what;
  }
}

struct BoardHoleCase {
  const char* what;
  /// Where the board's own hole really is, relative to the target hole.
  Point2 offset;
  /// The second board over the target: -1 none, 0 without a hole there, 1 with one.
  int second;
  int sum;
};

TEST(StageModelTest, OnlyABoardHoleWithinTheReachCancelsItsBoard) {
  const BoardHoleCase cases[] = {
      {"board hole on the hole", {0, 0}, -1, 0},
      {"board hole 0.05 off", {0.05, 0}, -1, 0},
      {"board hole 0.059 off diagonally", {0.0417, 0.0417}, -1, 0},
      {"board hole 0.07 off", {0.07, 0}, -1, 1},
      {"board hole 0.11 off, still pinning range", {0, -0.11}, -1, 1},
      {"a second board without a hole of its own there", {0, 0}, 0, 1},
      {"a second board with its own hole there too", {0, 0}, 1, 0},
  };
  for (const BoardHoleCase& c : cases) {
    StageModel m;
    // h0 and h1 pin the square so it stays put; h2 is the target.
    m.holes.push_back(MakeHole({-0.4, 0.4}, true));
    m.holes.push_back(MakeHole({0.4, 0.4}, true));
    m.holes.push_back(MakeHole({0, -0.2}, false));
    ModelBoard b = MakeBoard("square", {0, 0}, 0, 0, {0, 1, 2});
    b.holeSpots = {m.holes[0].pos, m.holes[1].pos, m.holes[2].pos + c.offset};
    m.boards.push_back(b);
    if (c.second >= 0)
      m.boards.push_back(MakeBoard("square", {0.3, -0.3}, 0, 1, c.second ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1}));
    m.Finish();
    StageState s = m.Initial();
    for (const BoardPose& p : s.boards) ASSERT_EQ(p.status, BoardStatus::Placed) << c.what;
    EXPECT_EQ(m.CoverSum(s, 2), c.sum) << c.what;
    EXPECT_EQ(m.CanReceive(s, 2), c.sum == 0) << c.what;
  }
}

TEST(StageModelTest, ALodgedBoardKeepsCoveringAfterTheModelLetsItFall) {
  for (bool lodged : {false, true}) {
    StageModel m;
    m.holes.push_back(MakeHole({2.2, 0}, true));
    m.holes.push_back(MakeHole({0.3, 0.3}, false));  // under the square, which no nail pins
    m.boards.push_back(MakeBoard("square", {0, 0}, 0, 0, {}));
    m.boards[0].lodged = lodged;
    m.Finish();
    StageState s = m.Initial();
    ASSERT_EQ(s.boards[0].status, BoardStatus::Gone);
    EXPECT_EQ(m.CoverSum(s, 1), lodged ? 1 : 0) << (lodged ? "lodged" : "falling");
    EXPECT_EQ(m.CanReceive(s, 1), !lodged) << (lodged ? "lodged" : "falling");
  }
}

// How a board hangs in the game: its pin sits a hair beside the screw and its board holes weigh like wood. The
// numbers are the game's own for this board (a 0.84 x 1.4 sliced square pinned 0.4 above its centre): centre of
// mass (1.647, -3.166), pin anchor (1.63, -2.95), swinging about a rest near -5 degrees.
TEST(StageModelHangTest, ABoardPinnedNearItsCentreHangsAsInTheGame) {
  const std::string text =
      "board:square_wood~~{\"pos\":{\"x\":1.65,\"y\":-3.35,\"z\":0},\"scale\":{\"x\":0.6,\"y\":1,\"z\":1},"
      "\"rot\":{\"x\":0,\"y\":0,\"z\":0},\"layer\":0,\"material\":\"wood_blue\",\"sliced\":{\"x\":1.4,\"y\":1.4}}||"
      "slot:slot~~{\"pos\":{\"x\":1.65,\"y\":-2.95,\"z\":0},\"scale\":{\"x\":1,\"y\":1,\"z\":1},\"hasNail\":true}||"
      "savable:nail~~{\"pos\":{\"x\":1.65,\"y\":-2.95,\"z\":0},\"scale\":{\"x\":1,\"y\":1,\"z\":1}}";
  StageModel m = StageModelBuilder::Build(StageText::Read(text), StageFrame::ForLevel(401));
  ASSERT_EQ(m.boards.size(), 1u);
  Point2 com = m.ToWorld(0, BoardPose{}, m.boards[0].centroidLocal);
  EXPECT_NEAR(com.x, 1.647, 0.01);
  EXPECT_NEAR(com.y, -3.166, 0.01);
  Point2 pin = m.PivotPoint(0, 0);
  EXPECT_NEAR(pin.x, 1.63, 1e-6);
  EXPECT_NEAR(pin.y, -2.95, 1e-6);
  StageState s = m.Initial();
  ASSERT_EQ(s.boards[0].status, BoardStatus::Swung);
  EXPECT_NEAR(s.boards[0].turnMilli / 1000.0, -5.3, 1.5);
}

// A bar left standing on the pin under its centre of mass would tip either way at the first nudge.
TEST(StageModelHangTest, AMoveThatLeavesABoardStandingOnItsPinIsRefused) {
  StageModel m;
  m.boards.push_back(MakeBoard("bar", {0, 0}, 90, 0, {0, 1}));  // upright, pins at both ends
  m.holes = {MakeHole({0, -1.2}, true), MakeHole({0, 1.2}, true), MakeHole({3, 3}, false)};
  m.Finish();
  StageState s = m.Initial();
  EXPECT_FALSE(m.Apply(s, {1, 2}).has_value()) << "the top pin out: the bar stands on the bottom one";
  auto hang = m.Apply(s, {0, 2});
  ASSERT_TRUE(hang.has_value()) << "the bottom pin out: it hangs from the top one";
  EXPECT_EQ(hang->boards[0].status, BoardStatus::Placed);
}

}  // namespace
}  // namespace levelgen
