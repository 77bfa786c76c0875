/*
 * Parses command lines into VerifyOptions and checks the stage jobs they expand to, with their
 * levels, stages and file paths. Parse returns no value and fills in the error text when it
 * refuses its input; otherwise Jobs builds the list from the range, the level list, the sample
 * size or the named files. Stage 0 is easy and stage 1 is difficult throughout.
 */
#include "tools/levelverify/verify_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>


namespace levelverify {
namespace {

// Puts a binary that exists in front of the arguments, because Parse refuses a command line
// without one. The test for that refusal calls VerifyOptions::Parse directly.
std::optional<VerifyOptions> Parse(std::vector<std::string> args, std::string* error) {
  args.insert(args.begin(), {"--binary", "/bin/true"});
  return VerifyOptions::Parse(args, error);
}

TEST(VerifyOptionsTest, ReadsTheRangeStagesSampleAndJobs) {
  std::string error;
  auto o = Parse({"--levels", "3-5", "--stage", "difficult", "-j", "2", "--resources", "/r"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->jobs, 2);
  std::vector<StageJob> jobs = o->Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0].level, 3);
  EXPECT_EQ(jobs[0].stage, 1);
  EXPECT_EQ(jobs[0].path, "/r/Wexo/Level/Difficult/3_data_super.txt");
  o = Parse({"--levels", "7", "--resources", "/r"}, &error);
  ASSERT_TRUE(o) << error;
  jobs = o->Jobs();
  // Without --stage a level yields both of its stages, the easy one first.
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].path, "/r/Wexo/Level/Easy/data_7.txt");
  EXPECT_GE(o->jobs, 1) << "default: one worker per core";
  EXPECT_TRUE(o->fresh) << "default: a new game process per stage";
  EXPECT_EQ(o->PlanManifest(), "/r/levels/manifest.json");
  o = Parse({"--reuse", "--manifest", "m.json", "--trace", "-j", "8"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->fresh);
  EXPECT_EQ(o->PlanManifest(), "m.json");
  EXPECT_EQ(o->jobs, 1) << "a trace keeps to one worker";
}

TEST(VerifyOptionsTest, ALevelListKeepsOnlyItsLevelsOfTheRange) {
  std::string path = ::testing::TempDir() + "verify_levels_" + std::to_string(::getpid()) + ".txt";
  // The stage words do not narrow the choice: "5 difficult" still brings in both stages of level
  // 5. The jobs also come out in level order, although 12 is listed first.
  std::ofstream(path) << "12 easy\n# a comment\n\n5 difficult\n12 difficult\n40 easy\n";
  std::string error;
  auto o = Parse({"--levels", "1-30", "--levels-from", path, "--resources", "/r", "--failures", "f.txt"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->failuresFile, "f.txt");
  std::vector<StageJob> jobs = o->Jobs();
  ASSERT_EQ(jobs.size(), 4u);  // both stages of 5 and 12; 40 is outside the range
  EXPECT_EQ(jobs[0].level, 5);
  EXPECT_EQ(jobs[3].level, 12);
  EXPECT_EQ(jobs[3].stage, 1);
  // The temporary stream closes at the end of the statement, so the text is on disk before Parse
  // reads it.
  std::ofstream(path) << "five\n";
  EXPECT_FALSE(Parse({"--levels-from", path}, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  EXPECT_FALSE(Parse({"--levels-from", path + ".missing"}, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  std::remove(path.c_str());
}

TEST(VerifyOptionsTest, ASampleSpreadsOverTheWholeRange) {
  std::string error;
  auto o = Parse({"--levels", "1-100", "--sample", "5"}, &error);
  ASSERT_TRUE(o) << error;
  std::vector<StageJob> jobs = o->Jobs();
  ASSERT_EQ(jobs.size(), 5u);
  EXPECT_EQ(jobs.front().level, 1);
  EXPECT_EQ(jobs.front().stage, 0);
  EXPECT_EQ(jobs.back().level, 100);
  EXPECT_EQ(jobs.back().stage, 1);
  // 100 levels with two stages make 200 jobs, at indices 0 to 199. Five evenly spaced picks put
  // the third at 99.5, on the border between level 50 and level 51, and the lower level is
  // expected.
  EXPECT_EQ(jobs[2].level, 50);
}

TEST(VerifyOptionsTest, RefusesBadOptionsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {{"--levels", "5-3"}, "--levels wants A-B with 1 <= A <= B, got '5-3'"},
           {{"--levels", "x"}, "--levels wants A-B with 1 <= A <= B, got 'x'"},
           {{"--stage", "hard"}, "--stage wants easy, difficult or both, got 'hard'"},
           {{"-j", "0"}, "-j wants a whole number of at least 1, got '0'"},
           {{"--sample"}, "--sample needs a value"},
           {{"--frobnicate"}, "unknown option '--frobnicate'"},
       }) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(VerifyOptions::Parse({"--levels", "1-2"}, &error));
  EXPECT_EQ(error, "no game binary: give --binary PATH");
}

TEST(VerifyOptionsTest, FilesNamedLikeShippedStagesKnowTheirLevelAndStage) {
  std::string error;
  auto o = Parse({"--file", "a/data_12.txt", "--file", "b/40_data_super.txt", "--file-level", "9", "--file-stage",
                  "1", "--file", "odd.txt"},
                 &error);
  ASSERT_TRUE(o) << error;
  std::vector<StageJob> jobs = o->Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  // The file name wins over --file-level and --file-stage: data_12.txt stays level 12, easy, and
  // only odd.txt, whose name tells nothing, takes 9 and 1.
  EXPECT_EQ((std::pair{jobs[0].level, jobs[0].stage}), (std::pair{12, 0}));
  EXPECT_EQ((std::pair{jobs[1].level, jobs[1].stage}), (std::pair{40, 1}));
  EXPECT_EQ((std::pair{jobs[2].level, jobs[2].stage}), (std::pair{9, 1}));
}

}  // namespace
}  // namespace levelverify
