/*
 * Runs the command line tool inside the test process, with string streams in place of the console,
 * and checks its exit code and messages. The check tests work on a temporary copy of the shipped
 * days, which they can damage without touching the resources.
 */
#include "tools/challengegen/challengegen_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace challengegen {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int code;
  std::string out, err;
};

CliRun Cli(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = ChallengegenCli::Run(args, out, err);
  return {code, out.str(), err.str()};
}

class ChallengegenCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests run side by side do not share one. It is
    // cleared first in case an interrupted run left files behind.
    m_dir = fs::temp_directory_path() /
            ("challengegen_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // Copying a folder onto an existing one puts its files directly into m_dir, where the tests
    // address them by name.
    fs::copy(fs::path(SCREWFALL_SOURCE_RESOURCES) / "Wexo" / "LevelChallenge", m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST_F(ChallengegenCliTest, CheckPassesTheShippedDays) {
  const CliRun r = Cli({"check", m_dir.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("31 day files ok"), std::string::npos) << r.out;
}

TEST_F(ChallengegenCliTest, ABrokenFileIsNamedAndFailsTheCheck) {
  {
    // The inner block closes the stream, so the text is on disk before the check reads it.
    std::ofstream f(m_dir / "LevelHolderNew17.txt", std::ios::binary | std::ios::trunc);
    f << R"({"colors":[{ "r":1,"g":0.8666667,"b":0,"a":1}]}%%{"pos":{"x":0,"y":0,"z":0},"id":0}||{"pos":{"x":2,"y":0,"z":0},"id":4})";
  }
  const CliRun r = Cli({"check", m_dir.string()});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("LevelHolderNew17.txt: hole 1: colour id 4 is outside the colour table"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("LevelHolderNew16.txt"), std::string::npos) << r.err;
}

TEST_F(ChallengegenCliTest, AMissingDayAndAShrinkingMonthAreReported) {
  fs::remove(m_dir / "LevelHolderNew5.txt");
  // Day 2's small level takes the place of day 20, so the month shrinks there. Day 20 already
  // exists, and without the overwrite option the copy would throw.
  fs::copy_file(m_dir / "LevelHolderNew2.txt", m_dir / "LevelHolderNew20.txt", fs::copy_options::overwrite_existing);
  const CliRun r = Cli({"check", m_dir.string()});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("LevelHolderNew5.txt: missing (day 5)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("LevelHolderNew20.txt: day 20:"), std::string::npos) << r.err;
}

TEST(ChallengegenCli, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> bad{
      {},
      {"frobnicate"},
      {"generate"},
      {"generate", "--out"},
      {"generate", "--out", "x", "--seed", "-3"},
      {"generate", "--out", "x", "--seed", "12ab"},
      {"generate", "--out", "x", "--colour", "red"},
      {"check"},
      {"check", "a", "b"},
  };
  for (const auto& args : bad) {
    const CliRun r = Cli(args);
    // A bad command line gives exactly 2, while the failed checks above are only required to be
    // non-zero.
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_NE(Cli({"check", "/nonexistent/challengegen"}).err.find("is not a folder"), std::string::npos);
}

}  // namespace
}  // namespace challengegen
