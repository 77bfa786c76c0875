/*
 * Tests stage generation on a few low levels and compares difficulty recipes over a wider range.
 * Make takes the curve's recipe for a level and stage (0 easy, 1 difficult) and generates from it
 * with small limits; the tests then validate, replay or compare what comes back. Seeds are fixed
 * and generation is expected to repeat exactly, so a failure can be reproduced.
 */
#include "tools/levelgen/stage_generator.h"

#include <gtest/gtest.h>

#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_text.h"
#include "tools/levelgen/stage_validator.h"

#include "game/level_format/level_text.h"

namespace levelgen {
namespace {

GeneratorOptions Quick(uint64_t seed) {
  GeneratorOptions o;
  o.seed = seed;
  o.maxAttempts = 30;
  o.candidates = 1;
  o.solverBudget = 1500;
  return o;
}

// A failed generation is reported here with its error, but the empty optional is still returned,
// so callers must assert on it before using it.
std::optional<GeneratedStage> Make(int level, int stage, uint64_t seed, double minScore = 0) {
  std::string error;
  auto g = StageGenerator::Generate(DifficultyCurve::For(level, stage), level, Quick(seed), minScore, &error);
  EXPECT_TRUE(g.has_value()) << error;
  return g;
}

TEST(StageGeneratorTest, SameSeedSameBytes) {
  auto a = Make(2, 0, 77), b = Make(2, 0, 77);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->text, b->text);
  EXPECT_EQ(a->solution, b->solution);
  EXPECT_EQ(a->seed, b->seed);
  auto c = Make(2, 0, 78);
  ASSERT_TRUE(c);
  EXPECT_NE(a->text, c->text);
}

TEST(StageGeneratorTest, TheStageIsValidAndItsPlanWinsInTheModel) {
  auto g = Make(3, 1, 5);
  ASSERT_TRUE(g);
  StageFrame frame = StageFrame::ForLevel(3);
  ValidationReport r = StageValidator::CheckText(g->text, frame);
  EXPECT_TRUE(r.Ok()) << (r.errors.empty() ? "" : r.errors.front());
  // The model is built from the saved text, not from the description in memory, so the plan is
  // proven against what a reader of the file gets.
  StageModel model = StageModelBuilder::Build(StageText::Read(g->text), frame);
  StageState end;
  std::string error;
  ASSERT_TRUE(StageSolver(model).Replay(g->solution, &end, &error)) << error;
  EXPECT_TRUE(model.Won(end));
  EXPECT_EQ(g->boards, static_cast<int>(g->description.boards.size()));
  EXPECT_TRUE(game::LevelText::Validate(g->text).empty());
}

TEST(StageGeneratorTest, LevelOneTeachesTheOneMove) {
  auto easy = Make(1, 0, 20261223);
  auto hard = Make(1, 1, 20261223);
  ASSERT_TRUE(easy && hard);
  EXPECT_GE(easy->boards, 2);
  EXPECT_LE(easy->boards, 3);
  EXPECT_EQ(easy->layers, 1);
  EXPECT_LE(easy->solution.size(), 3u);
  // Counts cannot be negative, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(easy->locks + easy->adHoles + easy->moveBombs + easy->timeBombs + easy->hiddenNails, 0);
}

TEST(StageGeneratorTest, DifficultStageScoresAboveTheEasyOne) {
  auto easy = Make(2, 0, 9);
  ASSERT_TRUE(easy);
  // The easy stage's score goes in as the minimum, so the easy stage has to be made first.
  auto hard = Make(2, 1, 9, easy->score);
  ASSERT_TRUE(hard);
  EXPECT_GT(hard->score, easy->score);
}

TEST(StageGeneratorTest, CurveGrowsWithBreathers) {
  StageRecipe early = DifficultyCurve::For(5, 0), late = DifficultyCurve::For(900, 0);
  EXPECT_GT(late.boards, early.boards);
  EXPECT_GT(late.layers, early.layers);
  EXPECT_GT(late.targetScore, early.targetScore);
  // The target does not rise at every step: level 41 is a breather and drops below level 40.
  EXPECT_LT(DifficultyCurve::For(41, 0).targetScore, DifficultyCurve::For(40, 0).targetScore);
  EXPECT_TRUE(DifficultyCurve::For(41, 0).breather);
  for (int level : {1, 2, 10, 57, 300, 1400})
    EXPECT_GT(DifficultyCurve::For(level, 1).targetScore, DifficultyCurve::For(level, 0).targetScore) << level;
  EXPECT_EQ(DifficultyCurve::For(3, 0).locks, 0);
  // Adding two neighbouring levels asks for locks in at least one of them, not in both.
  EXPECT_GT(DifficultyCurve::For(600, 1).locks + DifficultyCurve::For(601, 1).locks, 0);
}

TEST(StageGeneratorTest, AttemptSeedsDifferPerLevelStageAndAttempt) {
  // Each call below changes one argument of this base case; the last repeats it unchanged, so the
  // seed must depend on the arguments alone.
  uint64_t a = StageGenerator::AttemptSeed(1, 10, 0, 0);
  EXPECT_NE(a, StageGenerator::AttemptSeed(1, 11, 0, 0));
  EXPECT_NE(a, StageGenerator::AttemptSeed(1, 10, 1, 0));
  EXPECT_NE(a, StageGenerator::AttemptSeed(1, 10, 0, 1));
  EXPECT_NE(a, StageGenerator::AttemptSeed(2, 10, 0, 0));
  EXPECT_EQ(a, StageGenerator::AttemptSeed(1, 10, 0, 0));
}

}  // namespace
}  // namespace levelgen
