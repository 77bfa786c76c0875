/*
 * Runs the level tool in-process through LevelgenCli::Run and checks its exit codes, its messages
 * and the files it leaves on disk. Most tests are chains: a generate call writes stage texts and a
 * manifest under a temporary folder, and the validate, solve, reroll and stats calls after it read
 * them back, so the order of calls within a test matters. Across the tests, 0 means success, 1 a
 * stage that is broken or missing, and 2 arguments or input files the tool cannot work with.
 */
#include "tools/levelgen/levelgen_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelgen {
namespace {

namespace fs = std::filesystem;

// Both strings are overwritten, not appended to, so a test can reuse them over several runs and
// each check sees the latest run's text only.
int RunCli(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
  std::ostringstream o, e;
  int code = LevelgenCli::Run(args, o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return code;
}

// The name can repeat from one run to the next, and a failed ASSERT leaves a test before its own
// clean-up. Old contents are therefore deleted first; a leftover rerolls.json, for one, would
// change the layouts that generate makes. Tests need different names to stay apart.
fs::path TempDir(const char* name) {
  fs::path p = fs::temp_directory_path() / ("levelgen_test_" + std::string(name) + "_" +
                                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Each call has a single thing wrong with it, so a 2 can be put down to that one check: a value
// out of range, a range the wrong way round (5 to 3), an unknown option, an option without its
// value, an unknown command, or no command.
TEST(LevelgenCliTest, RefusesImpossibleOptions) {
  std::string err;
  EXPECT_EQ(RunCli({"generate", "--from", "0"}, nullptr, &err), 2);
  EXPECT_NE(err.find("--from and --to"), std::string::npos);
  EXPECT_EQ(RunCli({"generate", "--from", "5", "--to", "3"}), 2);
  EXPECT_EQ(RunCli({"generate", "--to", "1401"}), 2);
  EXPECT_EQ(RunCli({"generate", "--jobs", "0"}), 2);
  EXPECT_EQ(RunCli({"generate", "--seed", "-4"}), 2);
  EXPECT_EQ(RunCli({"generate", "--colour", "red"}), 2);
  EXPECT_EQ(RunCli({"generate", "--from"}), 2);
  EXPECT_EQ(RunCli({"frobnicate"}), 2);
  EXPECT_EQ(RunCli({}), 2);
}

TEST(LevelgenCliTest, GeneratesLevelOneWithManifestThenValidatesAndSolvesIt) {
  fs::path dir = TempDir("gen");
  std::string out, err;
  ASSERT_EQ(RunCli({"generate", "--from", "1", "--to", "1", "--out", dir.string(), "--budget", "1500", "--attempts", "12", "--templates",
                    "builtin"},
                   &out, &err),
            0)
      << err;
  fs::path easy = dir / "Wexo" / "Level" / "Easy" / "data_1.txt";
  fs::path hard = dir / "Wexo" / "Level" / "Difficult" / "1_data_super.txt";
  ASSERT_TRUE(fs::exists(easy));
  ASSERT_TRUE(fs::exists(hard));
  std::ifstream m(dir / "levels" / "manifest.json");
  std::stringstream manifest;
  manifest << m.rdbuf();
  // The literal is escaped twice, once for C++ and once for JSON. The manifest text holds two
  // backslashes between the parts, which a JSON reader turns into one, and the path is stored
  // without its .txt ending.
  EXPECT_NE(manifest.str().find("\"file\": \"Wexo\\\\Level\\\\Easy\\\\data_1\""), std::string::npos);
  EXPECT_NE(manifest.str().find("\"moves\": ["), std::string::npos);
  // The templates option is repeated here so that the stages are read back with the same board
  // shapes they were generated with.
  EXPECT_EQ(RunCli({"validate", easy.string(), hard.string(), "--templates", "builtin"}, &out, &err), 0) << err;
  EXPECT_EQ(RunCli({"solve", easy.string(), "--templates", "builtin"}, &out, &err), 0) << err;
  EXPECT_NE(out.find(": solved"), std::string::npos);
  EXPECT_NE(out.find(" -> h"), std::string::npos);
  fs::remove_all(dir);
}

// Binary mode keeps line endings as they are, so the comparisons below are byte for byte. A
// missing file gives an empty string, not an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LevelgenCliTest, ARerolledStageMovesToOtherSeedsAndOnlyListedLevelsAreMadeAgain) {
  fs::path dir = TempDir("reroll");
  const std::vector<std::string> common = {"--out", dir.string(), "--budget", "1500", "--attempts", "12",
                                           "--templates", "builtin", "--jobs", "2"};
  // Takes its own copy of the arguments, then puts the command in front and the shared options
  // behind. The runs of this test thus differ only in the levels they ask for, which the byte
  // comparisons depend on: another budget or attempt count could give another layout.
  auto generate = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "generate");
    args.insert(args.end(), common.begin(), common.end());
    std::string err;
    EXPECT_EQ(RunCli(args, nullptr, &err), 0) << err;
  };
  generate({"--from", "2", "--to", "3"});
  const fs::path easy2 = dir / "Wexo" / "Level" / "Easy" / "data_2.txt";
  const fs::path easy3 = dir / "Wexo" / "Level" / "Easy" / "data_3.txt";
  const fs::path hard2 = dir / "Wexo" / "Level" / "Difficult" / "2_data_super.txt";
  const std::string before2 = Slurp(easy2), before3 = Slurp(easy3), hardBefore2 = Slurp(hard2);

  fs::path failures = dir / "failures.txt";
  // The temporary stream is closed at the end of the statement, so the line is on disk before the
  // command opens the file.
  std::ofstream(failures) << "2 easy\n";
  std::string out, err;
  ASSERT_EQ(RunCli({"reroll", "--failures", failures.string(), "--out", dir.string()}, &out, &err), 0) << err;
  // The entry for a level is a list of reroll counts, the easy stage first, which is why the
  // search stops at the opening bracket.
  EXPECT_NE(Slurp(dir / "levels" / "rerolls.json").find("\"2\": ["), std::string::npos);
  // With the file gone, its absence after the next run shows that level 3 was left alone; an
  // unchanged file could also have been made again with the same bytes.
  fs::remove(easy3);
  generate({"--levels-from", failures.string()});
  EXPECT_NE(Slurp(easy2), before2);  // other seeds, another layout
  EXPECT_FALSE(fs::exists(easy3));   // level 3 was not listed
  EXPECT_EQ(Slurp(hard2), hardBefore2) << "only the stage that was sent back is written";
  EXPECT_NE(Slurp(dir / "levels" / "manifest.json").find("\"reroll\": 1"), std::string::npos);

  // The rerolls file is an input: making level 2 again gives the same bytes; without it, the first layout.
  std::string rerolled = Slurp(easy2);
  // Asks for a plain range this time: level 2 still gets its reroll from rerolls.json, while level
  // 3 has no entry there and comes back in its first layout.
  generate({"--from", "2", "--to", "3"});
  EXPECT_EQ(Slurp(easy2), rerolled);
  EXPECT_EQ(Slurp(easy3), before3);
  fs::remove(dir / "levels" / "rerolls.json");
  generate({"--from", "2", "--to", "2"});
  EXPECT_EQ(Slurp(easy2), before2);

  // Bad lists and a broken rerolls file are refused with the file named.
  std::ofstream(failures) << "2 medium\n";
  EXPECT_EQ(RunCli({"reroll", "--failures", failures.string(), "--out", dir.string()}, nullptr, &err), 2);
  EXPECT_NE(err.find("line 1"), std::string::npos);
  // Opening the file again truncates it, so the new bad line replaces the old one.
  std::ofstream(failures) << "two\n";
  EXPECT_EQ(RunCli({"generate", "--levels-from", failures.string(), "--out", dir.string()}, nullptr, &err), 2);
  EXPECT_NE(err.find("not a level number"), std::string::npos);
  std::ofstream(dir / "levels" / "rerolls.json") << "{\"rerolls\": [1, 2";
  EXPECT_EQ(RunCli({"generate", "--from", "2", "--out", dir.string()}, nullptr, &err), 2);
  EXPECT_NE(err.find("rerolls.json"), std::string::npos);
  fs::remove_all(dir);
}

TEST(LevelgenCliTest, StatsPrintsTheBandTableOfTheMadeLevels) {
  fs::path dir = TempDir("stats");
  std::string out, err;
  ASSERT_EQ(RunCli({"generate", "--from", "1", "--to", "2", "--out", dir.string(), "--budget", "1500", "--attempts",
                    "12", "--templates", "builtin", "--jobs", "2"},
                   nullptr, &err),
            0)
      << err;
  // A band of 1 gives each level its own row. Levels 1 to 2 make the rows 1-1 and 2-2, each with
  // an easy and a difficult stage, hence 2 + 2 = 4 stages measured.
  ASSERT_EQ(RunCli({"stats", "--to", "2", "--band", "1", "--out", dir.string(), "--templates", "builtin"}, &out, &err),
            0)
      << err;
  EXPECT_NE(out.find("| levels | stages | boards |"), std::string::npos) << out;
  // The leading newline ties the match to the start of a row, and the 2 falls in the stages column
  // of the header above.
  EXPECT_NE(out.find("\n| 1-1 | 2 | "), std::string::npos) << out;
  EXPECT_NE(out.find("\n| 2-2 | 2 | "), std::string::npos) << out;
  EXPECT_NE(out.find("4 stages measured"), std::string::npos) << out;
  // A missing stage is named and left out; the exit code says the table is not whole.
  fs::remove(dir / "Wexo" / "Level" / "Easy" / "data_2.txt");
  EXPECT_EQ(RunCli({"stats", "--to", "2", "--out", dir.string(), "--templates", "builtin"}, &out, &err), 1);
  EXPECT_NE(err.find("data_2.txt is missing"), std::string::npos) << err;
  EXPECT_NE(out.find("3 stages measured, 1 left out"), std::string::npos) << out;
  EXPECT_EQ(RunCli({"stats", "--band", "0", "--out", dir.string()}, nullptr, &err), 2);
  EXPECT_EQ(RunCli({"stats", "--colour", "red", "--out", dir.string()}, nullptr, &err), 2);
  // This overwrites the manifest with JSON that ends too early, so it has to stay after the runs
  // that need a good one.
  std::ofstream(dir / "levels" / "manifest.json") << "[1, 2";
  EXPECT_EQ(RunCli({"stats", "--out", dir.string(), "--templates", "builtin"}, nullptr, &err), 2);
  EXPECT_NE(err.find("manifest.json"), std::string::npos) << err;
  fs::remove_all(dir);
}

TEST(LevelgenCliTest, ValidateNamesTheBrokenFileAndEntry) {
  fs::path dir = TempDir("bad");
  fs::path bad = dir / "data_3.txt";
  // Two entries parted by a double bar: a known kind with an incomplete position, then an unknown
  // kind. The message must name the file and the second entry's kind.
  std::ofstream(bad) << "board:bar~~{\"pos\":{\"x\":0}}||board:nosuchkind~~{}";
  std::string out, err;
  EXPECT_EQ(RunCli({"validate", bad.string()}, &out, &err), 1);
  EXPECT_NE(err.find(bad.string()), std::string::npos);
  EXPECT_NE(err.find("nosuchkind"), std::string::npos);
  EXPECT_EQ(RunCli({"solve", bad.string()}, &out, &err), 1);
  // A file that does not exist counts as a failed stage (1), not as a wrong argument (2).
  EXPECT_EQ(RunCli({"validate", (dir / "missing.txt").string()}, &out, &err), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace levelgen
