/*
 * Tests how LivePlanner picks the next move for a model. It prefers the first move of a solver
 * plan, falls back to a greedy choice when the solver finds none, and returns nothing when no move
 * is worth making. Moves the game has refused are passed in and left out of the choice.
 */
#include "tools/levelverify/live_planner.h"

#include <gtest/gtest.h>

#include "tests/levelverify/canned.h"
#include "tools/levelverify/live_model_builder.h"

namespace levelverify {
namespace {

using levelgen::StageMove;

TEST(LivePlannerTest, TakesTheSolversFirstMove) {
  levelgen::StageModel m = test::FixtureModel("one_move_easy.txt");
  LivePlanner planner;
  std::string why;
  std::optional<PlanChoice> c = planner.Next(m, 0, {}, &why);
  ASSERT_TRUE(c) << why;
  EXPECT_EQ(c->move, (StageMove{0, 1}));
  EXPECT_EQ(c->source, "solver");
  EXPECT_EQ(c->planLength, 1);
}

TEST(LivePlannerTest, AMoveTheGameRefusedIsNotOfferedAgain) {
  levelgen::StageModel m = test::FixtureModel("one_move_easy.txt");
  LivePlanner planner;
  std::string why;
  // The stage's plan is the single move h0 -> h1; with that refused there is no other to offer,
  // and the caller gets a reason.
  EXPECT_FALSE(planner.Next(m, 0, {{0, 1}}, &why));
  EXPECT_FALSE(why.empty());
}

TEST(LivePlannerTest, FallsBackToAGreedyMoveWhenTheSolverHasNoPlan) {
  levelgen::StageModel file = test::FixtureModel("two_moves_hard.txt");
  LiveModel lm;
  std::string error;
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(test::TwoBarsJustLoaded()), &lm, &error));
  LivePlanner planner;
  planner.budget = 1;  // the solver gives up at once
  std::string why;
  std::optional<PlanChoice> c = planner.Next(lm.model, 0, {}, &why);
  ASSERT_TRUE(c) << why;
  EXPECT_EQ(c->source, "greedy");
  // WhyIllegal is empty for a legal move: a greedy choice must still obey the model's rules.
  EXPECT_TRUE(lm.model.WhyIllegal(lm.model.Initial(), c->move).empty());
}

TEST(LivePlannerTest, NeverShufflesAScrewThatFreesNothing) {
  // The bar of the easy fixture is gone; its screw could still move between the two holes, which gains nothing.
  levelgen::StageModel file = test::FixtureModel("one_move_easy.txt");
  engine::Json j = engine::JsonParse(R"({"scene":"scn_game","level":1,"stage":0,"wins":0,"losses":0,"lost":false,
    "boardsGone":1,"boards":[{"kind":"bar","position":[0,-9],"rotation":0,"layer":0,"destroyed":true,"pinned":0}],
    "holes":[{"key":"a","position":[-1.2,2],"hasNail":false,"locked":false,"adLocked":false},
             {"key":"b","position":[0,-2],"hasNail":true,"locked":false,"adLocked":false}],
    "screws":[]})").Value();
  LiveModel lm;
  std::string error;
  ASSERT_TRUE(LiveModelBuilder::Build(file, LiveState::FromJson(j), &lm, &error)) << error;
  // A legal move does exist here, so the empty answer below is the planner's judgement and not a
  // lack of moves.
  ASSERT_FALSE(lm.model.Moves(lm.model.Initial()).empty());
  LivePlanner planner;
  planner.budget = 1;
  std::string why;
  EXPECT_FALSE(planner.Next(lm.model, 0, {}, &why));
}

}  // namespace
}  // namespace levelverify
