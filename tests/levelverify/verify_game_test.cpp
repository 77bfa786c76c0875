// levelverify against the real game: the two fixture stages are won by taps, a broken file fails with its entry
// named, and the same run plays the same moves again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/levelverify/canned.h"
#include "tools/levelverify/verify_runner.h"

namespace levelverify {
namespace {

VerifyOptions Options(const std::vector<StageJob>& files) {
  VerifyOptions o;
  o.binary = SCREWFALL_BINARY;
  o.resources = SCREWFALL_SOURCE_RESOURCES;
  o.files = files;
  o.jobs = 1;
  o.limits.stageTimeout = 60;
  return o;
}

TEST(VerifyGameTest, TheFixtureStagesAreWonInTheGameAndARunRepeatsExactly) {
  std::string easy = test::FixturePath("one_move_easy.txt"), hard = test::FixturePath("two_moves_hard.txt");
  std::string broken = (std::filesystem::temp_directory_path() /
                        ("levelverify-broken-" + std::to_string(getpid()) + ".txt"))
                           .string();
  {
    // The difficult fixture with its second board's record cut short by hand.
    std::string text = test::ReadFixture("two_moves_hard.txt");
    size_t at = text.find("\"layer\": 1");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, "\"layer\": one");
    std::ofstream(broken) << text;
  }
  // Every stage gets its own game process (the default), so the difficult stage played alone later must play
  // exactly as it did after the easy one.
  VerifyOptions o = Options({{1, 0, easy, {}, {}}, {1, 1, hard, {}, {}}, {1, 1, broken, {}, {}}});
  ASSERT_TRUE(o.fresh);
  std::vector<StageResult> r = VerifyRunner::Play(o, o.Jobs(), nullptr);
  VerifyOptions alone = Options({{1, 1, hard, {}, {}}});
  std::vector<StageResult> again = VerifyRunner::Play(alone, alone.Jobs(), nullptr);
  std::filesystem::remove(broken);
  ASSERT_EQ(r.size(), 3u);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0].passed) << again[0].reason;
  EXPECT_EQ(again[0].moves, r[1].moves);
  EXPECT_DOUBLE_EQ(again[0].gameSeconds, r[1].gameSeconds);

  EXPECT_TRUE(r[0].passed) << r[0].reason;
  EXPECT_EQ(r[0].moves, (std::vector<levelgen::StageMove>{{0, 1}}));
  EXPECT_GT(r[0].timeLimit, 0) << "the stage clock as the game started it";
  EXPECT_LT(r[0].gameSeconds, r[0].timeLimit);

  EXPECT_TRUE(r[1].passed) << r[1].reason;
  EXPECT_EQ(r[1].moves.size(), 2u);
  EXPECT_GT(r[1].timeLimit, 0);
  EXPECT_GT(r[1].gameSeconds, 0);
  EXPECT_LT(r[1].gameSeconds, r[1].timeLimit);

  EXPECT_FALSE(r[2].passed);
  EXPECT_EQ(r[2].reason, "broken stage: entry 3 (board bar): value is not one JSON object");

  std::string summary = VerifyRunner::Summary(r, 1, 1);
  EXPECT_NE(summary.find("3 stages: 2 passed, 1 failed"), std::string::npos) << summary;
  EXPECT_NE(summary.find("FAIL " + broken + " (level 1 difficult): broken stage: entry 3"), std::string::npos);
}

// The game plays a random earlier level for numbers past its catalogue; the file of such a level is still the one
// played and judged.
TEST(VerifyGameTest, AStagePastTheCatalogueIsPlayedFromItsOwnFile) {
  VerifyOptions o = Options({{1380, 0, test::FixturePath("one_move_easy.txt"), {}, {}}});
  std::vector<StageResult> r = VerifyRunner::Play(o, o.Jobs(), nullptr);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].passed) << r[0].reason;
  EXPECT_EQ(r[0].moves, (std::vector<levelgen::StageMove>{{0, 1}}));
}

TEST(VerifyGameTest, TheCommandExitsNonZeroAndListsAMissingStage) {
  std::ostringstream out, err;
  int rc = VerifyRunner::Main({"--binary", SCREWFALL_BINARY, "--resources", "/nonexistent-levelverify", "--levels",
                               "4", "--stage", "easy"},
                              out, err);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(out.str().find("FAIL /nonexistent-levelverify/Wexo/Level/Easy/data_4.txt (level 4 easy): cannot read "
                           "the file"),
            std::string::npos)
      << out.str();
  EXPECT_NE(err.str().find("1/1"), std::string::npos) << "the progress bar";
  std::ostringstream out2, err2;
  EXPECT_EQ(VerifyRunner::Main({"--binary", "/nonexistent/screwfall"}, out2, err2), 2);
  EXPECT_NE(err2.str().find("is not an executable file"), std::string::npos);
}

}  // namespace
}  // namespace levelverify
