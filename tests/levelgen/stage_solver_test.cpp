/*
 * Runs StageSolver on small hand-built stages and compares outcome and moves with plans that can
 * be worked out on paper. A StageModel is filled with holes and boards, closed with Finish, then
 * handed to the solver, which starts from the model's initial state or from a given one. Solved,
 * unsolvable and gave up are kept apart as outcomes. Replay and Won confirm a plan without relying
 * on the search.
 */
#include "tools/levelgen/stage_solver.h"

#include <gtest/gtest.h>

#include "tests/levelgen/model_fixtures.h"

namespace levelgen {
namespace {

using test::MakeBoard;
using test::MakeHole;

TEST(StageSolverTest, SolvesTheOneMoveStage) {
  StageModel m = test::OneSquare();
  SolveResult r = StageSolver(m).Solve();
  ASSERT_TRUE(r.Solved());
  EXPECT_EQ(r.moves, (std::vector<StageMove>{{0, 1}}));
}

TEST(StageSolverTest, ReportsAStageWithNoRoomAsUnsolvable) {
  StageModel m = test::OneSquare(false);
  SolveResult r = StageSolver(m).Solve();
  EXPECT_EQ(r.outcome, SolveOutcome::Unsolvable);
  EXPECT_TRUE(r.moves.empty());
}

TEST(StageSolverTest, ABudgetTooSmallGivesUpRatherThanClaimingUnsolvable) {
  StageModel m = test::TwoPinBar();
  SolverOptions o;
  // One expansion cannot reach the end of a two-move plan, so nothing is proved and the outcome
  // has to stay open.
  o.maxExpanded = 1;
  EXPECT_EQ(StageSolver(m).Solve(o).outcome, SolveOutcome::GaveUp);
}

TEST(StageSolverTest, SolvesTheTwoPinBarInTwoMoves) {
  StageModel m = test::TwoPinBar();
  SolveResult r = StageSolver(m).Solve();
  ASSERT_TRUE(r.Solved());
  EXPECT_EQ(r.moves.size(), 2u);
  StageState end;
  std::string error;
  // Replaying gives the final state, so the win is judged by the model and not by the solver's
  // word.
  ASSERT_TRUE(StageSolver(m).Replay(r.moves, &end, &error)) << error;
  EXPECT_TRUE(m.Won(end));
}

// Two squares: A up-left on h0, B down-right on h2 above its centre; h1 lies under B. With no hole through B at
// h1 there is nowhere to put a nail; a hidden nail's hole at h1 opens the way.
StageModel CoveredRoom(bool hiddenNail) {
  StageModel m;
  m.holes.push_back(MakeHole({-1.5, 2.5}, true));
  m.holes.push_back(MakeHole({1.0, -2.4}, false));
  m.holes.push_back(MakeHole({1.5, -1.5}, true));
  m.boards.push_back(MakeBoard("square", {-1.5, 2}, 0, 1, {0}));
  std::vector<int> bHoles = {2};
  // Hole 1 joins B's list without a nail, so B is pierced there but still hangs from hole 2 alone.
  if (hiddenNail) bHoles.push_back(1);
  m.boards.push_back(MakeBoard("square", {1.5, -2}, 0, 0, bHoles));
  m.Finish();
  return m;
}

TEST(StageSolverTest, HiddenNailHoleMakesTheCoveredStageSolvable) {
  EXPECT_EQ(StageSolver(CoveredRoom(false)).Solve().outcome, SolveOutcome::Unsolvable);
  StageModel m = CoveredRoom(true);
  SolveResult r = StageSolver(m).Solve();
  ASSERT_TRUE(r.Solved());
  EXPECT_EQ(r.moves.front(), (StageMove{0, 1}));
}

// A: square on a locked hole h0; C: square up-right on h2 with its key below it; h1 free.
StageModel LockedStage(bool withKey) {
  StageModel m;
  ModelHole lock = MakeHole({-1.5, 0.5}, true);
  lock.locked = true;
  lock.hasKey = withKey;
  lock.keyPos = {1.5, 0.2};
  m.holes.push_back(lock);
  m.holes.push_back(MakeHole({-1.5, -3.0}, false));
  m.holes.push_back(MakeHole({1.5, 3.0}, true));
  m.boards.push_back(MakeBoard("square", {-1.5, 0}, 0, 0, {0}));
  m.boards.push_back(MakeBoard("square", {1.5, 2.5}, 0, 1, {2}));
  m.Finish();
  return m;
}

TEST(StageSolverTest, ALockedPinNeedsItsKey) {
  EXPECT_EQ(StageSolver(LockedStage(false)).Solve().outcome, SolveOutcome::Unsolvable);
  StageModel m = LockedStage(true);
  SolveResult r = StageSolver(m).Solve();
  ASSERT_TRUE(r.Solved());
  // C's nail goes to the free h1 first, which releases the key; only then can h0's nail be lifted,
  // into the h2 that C left.
  EXPECT_EQ(r.moves, (std::vector<StageMove>{{2, 1}, {0, 2}}));
}

TEST(StageSolverTest, AMoveBombCutsPlansThatAreTooLong) {
  StageModel m = LockedStage(true);
  SolverOptions o;
  o.maxMoves = 2;  // goes off on the second move
  EXPECT_EQ(StageSolver(m).Solve(o).outcome, SolveOutcome::Unsolvable);
  // The plan has two moves and must finish before the bomb's move, so 3 is the smallest limit that
  // admits it.
  o.maxMoves = 3;
  EXPECT_TRUE(StageSolver(m).Solve(o).Solved());
}

TEST(StageSolverTest, SameModelSamePlan) {
  StageModel a = CoveredRoom(true), b = CoveredRoom(true);
  EXPECT_EQ(StageSolver(a).Solve().moves, StageSolver(b).Solve().moves);
}

TEST(StageSolverTest, PlansFromAnyState) {
  StageModel m = test::TwoPinBar();
  // One of the two moves is already made, so one is left.
  StageState mid = *m.Apply(m.Initial(), {0, 2});
  SolveResult r = StageSolver(m).SolveFrom(mid);
  ASSERT_TRUE(r.Solved());
  EXPECT_EQ(r.moves.size(), 1u);
}

TEST(StageSolverTest, ReplayNamesTheFirstBadMove) {
  StageModel m = test::TwoPinBar();
  std::string error;
  // The first move empties h0, so the second has no nail to lift; the error counts moves from 1.
  EXPECT_FALSE(StageSolver(m).Replay({{0, 2}, {0, 2}}, nullptr, &error));
  EXPECT_NE(error.find("move 2"), std::string::npos) << error;
}

TEST(StageSolverTest, ParkingHolesAreTriedOnce) {
  StageModel m = test::OneSquare();
  m.holes.push_back(MakeHole({2.2, 4}, false));  // out of the square's reach: parking
  m.holes.push_back(MakeHole({-2.2, 4}, false));
  m.Finish();
  StageState s = m.Initial();
  EXPECT_FALSE(m.IsParking(s, 1));
  EXPECT_TRUE(m.IsParking(s, 2));
  EXPECT_EQ(m.Moves(s).size(), 3u);
  // The nail may go to h1, h2 or h3, but h2 and h3 are equal parking places, so only the lower
  // index is kept.
  EXPECT_EQ(StageSolver(m).CandidateMoves(s), (std::vector<StageMove>{{0, 1}, {0, 2}}));
}

}  // namespace
}  // namespace levelgen
