/*
 * Tests how LiveModelBuilder lays the game's reported state over the model built from the stage
 * file. The live JSON goes through LiveState::FromJson into Build, which yields a LiveModel: a
 * model the solver can use, plus maps that tie its holes to the live list and its boards to the
 * file. Poses and nail places come from the game, shapes and board holes from the file. Build
 * refuses a state whose boards do not match the file.
 */
#include "tools/levelverify/live_model_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/levelverify/canned.h"
#include "tools/levelgen/board_catalogue.h"
#include "tools/levelgen/stage_solver.h"

namespace levelverify {
namespace {

using levelgen::BoardStatus;
using levelgen::StageMove;

// Board `b` of the canned state turned by `degrees` about the file point `pivot` from its file pose.
void TurnAbout(engine::Json& state, const levelgen::StageModel& file, int b, levelgen::Point2 pivot, double degrees) {
  levelgen::Point2 c = file.boards[static_cast<size_t>(b)].pos - pivot;
  // The centre circles the pivot while the board turns by the same angle, so a board hole at the
  // pivot stays where it is.
  levelgen::Point2 t = levelgen::Point2::Rotate(c, degrees) + pivot;
  state["boards"][static_cast<size_t>(b)]["position"] = engine::Json::array({t.x, t.y});
  // Adding 360 first keeps fmod's result from being negative: 0 turned by -120 becomes 240.
  state["boards"][static_cast<size_t>(b)]["rotation"] = std::fmod(file.boards[static_cast<size_t>(b)].rotation + degrees + 360, 360);
}

TEST(LiveModelBuilderTest, SwingingBarsKeepTheirPivotAndPlanTheTwoMoves) {
  levelgen::StageModel file = test::FixtureModel("two_moves_hard.txt");
  ASSERT_EQ(file.boards.size(), 2u);
  LiveModel lm;
  std::string error;
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(test::TwoBarsJustLoaded()), &lm, &error)) << error;
  ASSERT_EQ(lm.model.boards.size(), 2u);
  // After a swing of about 5 degrees, each bar still owns just the hole its screw stands in.
  EXPECT_EQ(lm.model.boards[0].holes, std::vector<int>{0});
  EXPECT_EQ(lm.model.boards[1].holes, std::vector<int>{1});
  EXPECT_NEAR(lm.model.boards[0].rotation, 354.55, 0.01);
  // liveHole gives, for each file hole, its index in the game's list; here the two lists run
  // alike.
  EXPECT_EQ(lm.liveHole, (std::vector<int>{0, 1, 2, 3}));
  levelgen::StageState s = lm.model.Initial();
  EXPECT_EQ(lm.model.Pins(s, 0), 1);
  EXPECT_EQ(lm.model.Pins(s, 1), 1);
  levelgen::SolveResult plan = levelgen::StageSolver(lm.model).Solve();
  ASSERT_TRUE(plan.Solved());
  EXPECT_EQ(plan.moves.size(), 2u);
}

TEST(LiveModelBuilderTest, GoneBoardsAndMovedNailsFollowTheLiveState) {
  levelgen::StageModel file = test::FixtureModel("two_moves_hard.txt");
  engine::Json j = test::TwoBarsJustLoaded();
  // The top bar's screw went to h2 and the bar fell out.
  j["boards"][0]["destroyed"] = true;
  j["boardsGone"] = 1;
  j["holes"][0]["hasNail"] = false;
  j["holes"][2]["hasNail"] = true;
  LiveModel lm;
  std::string error;
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error)) << error;
  ASSERT_EQ(lm.model.boards.size(), 1u);
  // The fallen bar is left out, so model board 0 is file board 1, and fileBoard is needed to
  // translate back.
  EXPECT_EQ(lm.fileBoard, std::vector<int>{1});
  EXPECT_FALSE(lm.model.holes[0].nail);
  EXPECT_TRUE(lm.model.holes[2].nail);
  levelgen::SolveResult plan = levelgen::StageSolver(lm.model).Solve();
  ASSERT_TRUE(plan.Solved());
  EXPECT_EQ(plan.moves, (std::vector<StageMove>{{1, 0}})) << "one move left, into the first free hole";
}

TEST(LiveModelBuilderTest, ABoardHoleTurnedOntoAnotherBackdropHoleLinesUpThere) {
  // A bar turned half a turn about its centre brings its own hole from h0 over h1 and no longer covers h0.
  std::string text = test::ReadFixture("one_move_easy.txt");
  levelgen::StageDescription d = levelgen::StageText::Read(text);
  game::Slot extra = d.slots[0];
  extra.pos.x = 1.2f;
  extra.hasNail = false;
  d.slots.push_back(extra);  // h2 at (1.2, 2): under the bar's far end
  levelgen::StageModel file = levelgen::StageModelBuilder::Build(d, levelgen::StageFrame::ForLevel(1));
  // In the file pose the bar lies over h2 as well, but it has no hole of its own there, so only h0
  // is listed.
  ASSERT_EQ(file.boards[0].holes, std::vector<int>{0});
  engine::Json j = engine::JsonParse(R"({"scene":"scn_game","level":1,"stage":0,"wins":0,"losses":0,"lost":false,
    "boardsGone":0,"boards":[{"kind":"bar","position":[0,2],"rotation":180,"layer":0,"destroyed":false,"pinned":0}],
    "holes":[{"key":"a","position":[-1.2,2],"hasNail":true,"locked":false,"adLocked":false},
             {"key":"b","position":[0,-2],"hasNail":false,"locked":false,"adLocked":false},
             {"key":"c","position":[1.2,2],"hasNail":false,"locked":false,"adLocked":false}],
    "screws":[]})").Value();
  LiveModel lm;
  std::string error;
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error)) << error;
  // The board hole sits at (-1.2, 0) from the centre; turned by 180 it is at (1.2, 0), which puts
  // it over h2 at (1.2, 2).
  EXPECT_EQ(lm.model.boards[0].holes, std::vector<int>{2});
  // Turned back by a third of a turn about h0 instead, no board hole is over any backdrop hole.
  TurnAbout(j, file, 0, {-1.2, 2}, -120);
  // The turn carries the centre from x 0 to x -1.8, well away from h2, while the board hole stays
  // on h0.
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error)) << error;
  EXPECT_EQ(lm.model.boards[0].holes, std::vector<int>{0}) << "the pivot hole turns with the board";
}

TEST(LiveModelBuilderTest, RefusesAStateThatIsNotThisStage) {
  levelgen::StageModel file = test::FixtureModel("two_moves_hard.txt");
  engine::Json j = test::TwoBarsJustLoaded();
  LiveModel lm;
  std::string error;
  j["boards"][1]["kind"] = "Circle400_wood";
  EXPECT_FALSE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error));
  // Boards are compared by index, counted from 0, and the message quotes both names.
  EXPECT_EQ(error, "board 1 is \"Circle400_wood\" in the game, \"bar\" in the file");
  j["boards"].erase(1);
  // The board left over still matches by kind, so only the count can be refused.
  EXPECT_FALSE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error));
  EXPECT_EQ(error, "the game shows 1 boards, the file has 2");
}

TEST(LiveModelBuilderTest, AHoleTheGameDoesNotShowIsNeverPlannedWith) {
  levelgen::StageModel file = test::FixtureModel("two_moves_hard.txt");
  engine::Json j = test::TwoBarsJustLoaded();
  j["holes"].erase(2);
  LiveModel lm;
  std::string error;
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error)) << error;
  // With live hole 2 gone, file hole 3 is now live hole 2, and file hole 2 has no counterpart,
  // marked -1.
  EXPECT_EQ(lm.liveHole, (std::vector<int>{0, 1, -1, 2}));
  // The hole stays in the model so that indexes remain those of the file; the ad lock is what
  // takes it out of the moves.
  EXPECT_TRUE(lm.model.holes[2].adLocked);
  for (const StageMove& m : lm.model.Moves(lm.model.Initial())) EXPECT_NE(m.to, 2);
}

TEST(LiveModelBuilderTest, KindNamesMayCarryTheGamesDecoration) {
  EXPECT_TRUE(LiveModelBuilder::SameKind("bar", "bar"));
  EXPECT_TRUE(LiveModelBuilder::SameKind("bar", "bar(Clone)"));
  // A shared beginning is not enough, or "bar2" would pass for "bar".
  EXPECT_FALSE(LiveModelBuilder::SameKind("bar", "bar2"));
  EXPECT_FALSE(LiveModelBuilder::SameKind("bar", "ba"));
}

// A bar pinned at both ends (h0, h1) with a board hole of its own over h2 in the middle, shifted in the game by
// `shift`: the nails still pin it, but the empty h2 takes a nail only while the board hole sits within 0.06.
struct ShiftCase {
  levelgen::Point2 shift;
  bool takesANail;
};

TEST(LiveModelBuilderTest, AShiftedBoardHoleLetsANailInOnlyWithinTheGamesReach) {
  levelgen::StageModel file;
  for (double x : {-1.2, 1.2, 0.0}) {
    levelgen::ModelHole h;
    h.pos = {x, 2};
    h.nail = x != 0;
    file.holes.push_back(h);
  }
  levelgen::ModelBoard bar;
  bar.kind = "bar";
  bar.shape = levelgen::BoardCatalogue::Find("bar")->shape.Scaled(1, 1);
  bar.pos = {0, 2};
  // Hole 2 is listed although it is empty, since a board hole exists with or without a nail.
  bar.holes = {0, 1, 2};
  file.boards.push_back(bar);
  file.Finish();
  // The shift (0.06, 0.06) is about 0.085 long and refused, though neither axis goes beyond 0.06;
  // (0, -0.055) is still inside.
  const ShiftCase cases[] = {
      {{0, 0}, true}, {{0.05, 0}, true}, {{0, -0.055}, true}, {{0.07, 0}, false}, {{0.06, 0.06}, false},
      {{0, 0.1}, false},
  };
  for (const ShiftCase& c : cases) {
    engine::Json j = engine::JsonParse(R"({"scene":"scn_game","level":1,"stage":0,"wins":0,"losses":0,"lost":false,
      "boardsGone":0,"boards":[{"kind":"bar","position":[0,2],"rotation":0,"layer":0,"destroyed":false,"pinned":2}],
      "holes":[{"key":"a","position":[-1.2,2],"hasNail":true,"locked":false,"adLocked":false},
               {"key":"b","position":[1.2,2],"hasNail":true,"locked":false,"adLocked":false},
               {"key":"c","position":[0,2],"hasNail":false,"locked":false,"adLocked":false}],
      "screws":[]})").Value();
    j["boards"][0]["position"] = engine::Json::array({c.shift.x, 2 + c.shift.y});
    LiveModel lm;
    std::string error;
    ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error)) << error;
    const std::string what = "shift (" + std::to_string(c.shift.x) + ", " + std::to_string(c.shift.y) + ")";
    // Even a shift of 0.1 leaves the hole list whole; the reach counts only when a nail is to go
    // in.
    EXPECT_EQ(lm.model.boards[0].holes, (std::vector<int>{0, 1, 2})) << what << ": both nails still pin the bar";
    levelgen::StageState s = lm.model.Initial();
    // A bar that had fallen could answer CanReceive for another reason, so it must be in place
    // first.
    ASSERT_EQ(s.boards[0].status, BoardStatus::Placed) << what;
    EXPECT_EQ(lm.model.CanReceive(s, 2), c.takesANail) << what;
  }
}

TEST(LiveModelBuilderTest, ABoardTheGameStillShowsWithoutPinsKeepsItsHolesRefused) {
  // The top bar's screw went to h2, but the bar rests on something and is still in the picture.
  levelgen::StageModel file = test::FixtureModel("two_moves_hard.txt");
  engine::Json j = test::TwoBarsJustLoaded();
  j["holes"][0]["hasNail"] = false;
  j["holes"][2]["hasNail"] = true;
  LiveModel lm;
  std::string error;
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error)) << error;
  ASSERT_EQ(lm.model.boards.size(), 2u);
  // The canned pinned count stays 1 for both bars, so lodged follows from the nails: none is left
  // in the first bar's hole.
  EXPECT_TRUE(lm.model.boards[0].lodged);
  EXPECT_FALSE(lm.model.boards[1].lodged);
  levelgen::StageState s = lm.model.Initial();
  // No nail holds the bar, so the state counts it as gone, while lodged still keeps the hole
  // beneath it closed.
  EXPECT_EQ(s.boards[0].status, BoardStatus::Gone);
  EXPECT_FALSE(lm.model.CanReceive(s, 0)) << "the hole the bar's screw left is still under the bar";
}

}  // namespace
}  // namespace levelverify
