// Protocol scripts that once brought the game down: every line must be answered and the session must end cleanly.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;

const std::string kScripts = std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/scripts/";
const std::string kFixtures = std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/fixtures";

// Scripts name fixture files as "@FIXTURES@/...".
std::string WithFixtures(std::string line) {
  const std::string mark = "@FIXTURES@";
  for (size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + kFixtures.size()))
    line.replace(at, mark.size(), kFixtures);
  return line;
}

void RunScript(const std::string& name) {
  TempDir dir;
  AppSession app(dir.path());
  std::ifstream in(kScripts + name);
  ASSERT_TRUE(in) << name;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ++n;
    engine::Json a = app.Send(WithFixtures(line));
    ASSERT_TRUE(a.is_object()) << name << " line " << n << " got no answer: " << line;
  }
  EXPECT_GT(n, 0);
  EXPECT_EQ(app.Quit(), 0) << name;
}

class CrashScript : public ::testing::TestWithParam<const char*> {};

TEST_P(CrashScript, EveryLineIsAnsweredAndTheGameQuits) { RunScript(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Reproducers, CrashScript,
                         ::testing::Values(
                             // Nails freed by a scene change stayed subscribed to the layer controller.
                             "scene_reload_nails.jsonl",
                             // A hair-thin nail cut a board hole with no inertia: Box2D aborted at the next stage.
                             "nail_scale_tiny.jsonl",
                             // A huge turn about y gave the board a NaN velocity that the next stage aborted on.
                             "board_rotation_y_max.jsonl",
                             // The largest board layer overflowed the board holes' drawing order.
                             "board_layer_max.jsonl",
                             // The longest bomb countdown overflowed its start count.
                             "bomb_time_max.jsonl",
                             // 400 copies of one board stalled loading and every frame after it.
                             "boards_400_overlapping.jsonl"),
                         [](const auto& info) {
                           std::string s = info.param;
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
