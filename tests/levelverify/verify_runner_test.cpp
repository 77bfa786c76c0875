/*
 * Checks the bookkeeping around a verification run without starting the game: results are filled
 * in by hand and given to the summary and manifest functions. MarkManifest writes outcomes into
 * the manifest, and WonInGame later reads them back to tell which jobs need no replay, as long as
 * the stage files have not changed since. ReadPlans takes move lists from the same kind of
 * manifest. Files live under temporary paths that contain the process id, so test processes
 * running at once do not collide.
 */
#include "tools/levelverify/verify_runner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelverify {
namespace {

TEST(VerifyRunnerTest, TheSummaryListsEveryFailureWithItsFile) {
  std::vector<StageResult> results(3);
  results[0].job = {1, 0, "e/data_1.txt", {}, {}};
  results[0].passed = true;
  results[0].moves = {{0, 1}};
  results[1].job = {1, 1, "d/1_data_super.txt", {}, {}};
  // `passed` is not set here; the default counts as a failure, and the reason is what the summary
  // prints.
  results[1].reason = "lost: the clock ran out";
  results[2].job = {2, 0, "e/data_2.txt", {}, {}};
  results[2].reason = "broken stage: entry 3 (board bar): value is not one JSON object";
  std::string s = VerifyRunner::Summary(results, 2.0, 2);
  EXPECT_NE(s.find("verified 3 stages: 1 passed, 2 failed"), std::string::npos) << s;
  // Three stages in 2.0 seconds give 1.50 per second; failed stages count towards the rate as
  // well.
  EXPECT_NE(s.find("1.50 stages/s"), std::string::npos) << s;
  EXPECT_NE(s.find("FAIL d/1_data_super.txt (level 1 difficult): lost: the clock ran out\n"), std::string::npos);
  EXPECT_NE(s.find("FAIL e/data_2.txt (level 2 easy): broken stage: entry 3 (board bar)"), std::string::npos);
  EXPECT_EQ(s.find("FAIL e/data_1.txt"), std::string::npos);
}

TEST(VerifyRunnerTest, TheSummarySaysWhereAStagesTimeWent) {
  std::vector<StageResult> results(2);
  // Seconds per stage: wall, waiting for the game, starting it, planning.
  const double times[2][4] = {{3.0, 1.0, 0.5, 1.5}, {1.0, 0.6, 0.0, 0.3}};
  for (size_t i = 0; i < results.size(); ++i) {
    results[i].job = {static_cast<int>(i) + 1, 0, "e", {}, {}};
    results[i].passed = true;
    results[i].wallSeconds = times[i][0];
    results[i].gameWaitSeconds = times[i][1];
    results[i].startSeconds = times[i][2];
    results[i].planSeconds = times[i][3];
  }
  std::string s = VerifyRunner::Summary(results, 4.0, 1);
  // Each figure is a mean over the two stages: wall (3.0 + 1.0) / 2 = 2.000, waiting (1.0 + 0.6) /
  // 2 = 0.800, planning (1.5 + 0.3) / 2 = 0.900. Starting the game, 0.250, is already part of the
  // waiting time, so the rest is 2.000 - 0.800 - 0.900 = 0.300.
  EXPECT_NE(s.find("per stage 2.000 s: waiting for the game 0.800 s (starting it and opening the game scene 0.250 s), "
                   "planning 0.900 s, the rest 0.300 s\n"),
            std::string::npos)
      << s;
}

TEST(VerifyRunnerTest, MarksTheManifestsStagesWithTheOutcome) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("levelverify-manifest-test-" + std::to_string(getpid()) + ".json"))
                         .string();
  {
    std::ofstream out(path);
    // The third entry gets no result below, which shows that marking touches just the stages that
    // were played.
    out << R"({"generator":"levelgen","stages":[
      {"level":1,"stage":"easy","moves":["h0 -> h1"],"verified":"model"},
      {"level":1,"stage":"difficult","moves":[],"verified":"model"},
      {"level":2,"stage":"easy","moves":[],"verified":"model"}]})";
  }
  std::vector<StageResult> results(2);
  results[0].job = {1, 0, "x", {}, {}};
  results[0].passed = true;
  results[0].moves = {{0, 1}};
  results[1].job = {1, 1, "y", {}, {}};
  results[1].reason = "lost";
  std::string error;
  ASSERT_TRUE(VerifyRunner::MarkManifest(path, results, &error)) << error;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  engine::Json root = engine::JsonParse(text.str()).Value();
  // Keys that marking has no interest in must survive the rewrite of the file.
  EXPECT_EQ(root["generator"], "levelgen");
  EXPECT_EQ(root["stages"][0]["verified"], "game");
  // Moves go back into the manifest in its own notation, so the pair {0, 1} becomes "h0 -> h1".
  EXPECT_EQ(root["stages"][0]["verifiedMoves"], engine::Json::array({"h0 -> h1"}));
  EXPECT_EQ(root["stages"][1]["verified"], "failed");
  EXPECT_EQ(root["stages"][1]["verifyFailure"], "lost");
  EXPECT_EQ(root["stages"][2]["verified"], "model") << "stages not played are left alone";

  { std::ofstream(path) << "not json"; }
  EXPECT_FALSE(VerifyRunner::MarkManifest(path, results, &error));
  std::ifstream again(path);
  std::stringstream kept;
  kept << again.rdbuf();
  EXPECT_EQ(kept.str(), "not json") << "a manifest that cannot be read is not overwritten";
  std::filesystem::remove(path);
}

TEST(VerifyRunnerTest, AStageWonInTheGameIsNoLongerPendingUntilItsFileChanges) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("levelverify-pending-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string manifest = (dir / "manifest.json").string();
  std::string easy = (dir / "data_1.txt").string(), hard = (dir / "1_data_super.txt").string();
  std::ofstream(easy) << "slot:a~~{}||";
  std::ofstream(hard) << "slot:b~~{}||";
  std::ofstream(manifest) << R"({"stages":[{"level":1,"stage":"easy","moves":[]},{"level":1,"stage":"difficult","moves":[]}]})";
  std::vector<StageJob> jobs = {{1, 0, easy, {}, {}}, {1, 1, hard, {}, {}}};
  // Both stages are listed in the manifest, but an entry without a recorded win does not count as
  // won.
  EXPECT_TRUE(VerifyRunner::WonInGame(manifest, jobs).empty()) << "nothing played yet";

  std::vector<StageResult> results(2);
  results[0].job = jobs[0];
  results[0].passed = true;
  results[1].job = jobs[1];
  results[1].reason = "lost";
  std::string error;
  ASSERT_TRUE(VerifyRunner::MarkManifest(manifest, results, &error)) << error;
  std::set<std::pair<int, int>> won = VerifyRunner::WonInGame(manifest, jobs);
  // Pairs are level and stage number, so {1, 0} is the easy stage of level 1.
  EXPECT_EQ(won, (std::set<std::pair<int, int>>{{1, 0}})) << "the lost stage stays pending";

  std::ofstream(easy) << "slot:a~~{}||slot:c~~{}||";  // edited after it was won
  // The manifest still carries the win, yet it no longer counts: a verdict holds only for the file
  // contents it was reached with.
  EXPECT_TRUE(VerifyRunner::WonInGame(manifest, jobs).empty());
  EXPECT_NE(VerifyRunner::FileStamp(easy), VerifyRunner::FileStamp(hard));
  // A file that cannot be read has an empty stamp instead of raising an error.
  EXPECT_EQ(VerifyRunner::FileStamp((dir / "missing.txt").string()), "");
  fs::remove_all(dir);
}

TEST(VerifyRunnerTest, ADifficultStageIsPendingAgainWhenTheEasyFileOpenedBeforeItChanges) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("levelverify-first-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string manifest = (dir / "manifest.json").string();
  std::string easy = (dir / "data_2.txt").string(), hard = (dir / "2_data_super.txt").string();
  std::ofstream(easy) << "slot:a~~{}||";
  std::ofstream(hard) << "slot:b~~{}||";
  std::ofstream(manifest) << R"({"stages":[{"level":2,"stage":"easy","moves":[]},{"level":2,"stage":"difficult","moves":[]}]})";
  // The game builds the easy file when it opens the level, and then the difficult one over it.
  std::vector<StageJob> jobs = {{2, 0, easy, {}, easy}, {2, 1, hard, {}, easy}};
  std::vector<StageResult> results(2);
  results[0].job = jobs[0];
  results[0].passed = true;
  results[1].job = jobs[1];
  results[1].passed = true;
  std::string error;
  ASSERT_TRUE(VerifyRunner::MarkManifest(manifest, results, &error)) << error;
  EXPECT_EQ(VerifyRunner::WonInGame(manifest, jobs).size(), 2u);
  // For the easy job the file opened first is its own file, so the job's stamp is simply that
  // file's stamp. The difficult job depends on two files.
  EXPECT_EQ(VerifyRunner::JobStamp(jobs[0]), VerifyRunner::FileStamp(easy));

  std::ofstream(easy) << "slot:a~~{}||slot:c~~{}||";  // the easy stage made again; the difficult file as it was
  // The difficult job's own file is untouched here; it drops out because its last field names the
  // easy file that changed.
  EXPECT_TRUE(VerifyRunner::WonInGame(manifest, jobs).empty()) << "both verdicts stood on the old easy file";
  fs::remove_all(dir);
}

TEST(VerifyRunnerTest, ReadsTheManifestsMoveListsAsFirstPlans) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("levelverify-plans-test-" + std::to_string(getpid()) + ".json"))
                         .string();
  {
    std::ofstream out(path);
    // Only the first entry is usable. One unreadable move, "sideways", discards its whole list
    // rather than leaving a shortened plan, and the level written as the string "4" is not taken
    // for a number.
    out << R"({"stages":[
      {"level":3,"stage":"easy","moves":["h0 -> h1","h2 -> h0"]},
      {"level":3,"stage":"difficult","moves":["h0 -> h1","sideways"]},
      {"level":"4","stage":"easy","moves":[]}]})";
  }
  auto plans = VerifyRunner::ReadPlans(path);
  // Removed before the assertions, so a failing ASSERT, which returns at once, leaves no file
  // behind.
  std::filesystem::remove(path);
  ASSERT_EQ(plans.size(), 1u) << "a list that does not read, or an entry without a number, is no plan";
  EXPECT_EQ((plans[std::pair{3, 0}]), (std::vector<levelgen::StageMove>{{0, 1}, {2, 0}}));
  // A manifest that does not exist yields no plans and no error.
  EXPECT_TRUE(VerifyRunner::ReadPlans("/nonexistent/manifest.json").empty());
}

}  // namespace
}  // namespace levelverify
