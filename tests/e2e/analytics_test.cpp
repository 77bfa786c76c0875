// The events a scripted level leaves in the game's event log, and the report made from them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/json.h"
#include "engine/storage/event_log.h"
#include "tests/e2e/app_session.h"

namespace {

using engine::Json;
using e2e::AppSession;
using e2e::TempDir;

// Plays one level of two stages in the real binary, then reads the event database it leaves and
// runs the report program on the same folder. The app lives in an inner scope and quits before the
// database is opened, so the reader sees a finished run. Board moves are sent as pairs of taps,
// with stepped time between them for the game to settle.
const std::string kFixtures = std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/fixtures/";

Json Cmd(AppSession& app, const Json& command) {
  Json answer = app.SendJson(command);
  // An answer without an ok field counts as a failure. The check does not stop the test, so later
  // commands are still sent.
  EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
  return answer;
}

TEST(Analytics, AScriptedLevelLeavesItsStartsWinAndNamesInTheEventLog) {
  TempDir dir;
  {
    AppSession app(dir.path());
    Cmd(app, {{"cmd", "load_file"},
              {"path", kFixtures + "one_move_easy.txt"},
              {"next", kFixtures + "two_moves_hard.txt"}});
    Cmd(app, {{"cmd", "tap"}, {"x", -1.2}, {"y", 2}});
    Cmd(app, {{"cmd", "tap"}, {"x", 0}, {"y", -2}});
    Cmd(app, {{"cmd", "step"}, {"seconds", 5.5}});
    // The difficult stage opens with the support's alert over the board (2.55 s at level 1).
    Cmd(app, {{"cmd", "step"}, {"seconds", 3}});
    Cmd(app, {{"cmd", "tap"}, {"x", -1.2}, {"y", 3}});
    Cmd(app, {{"cmd", "tap"}, {"x", -2}, {"y", -3.2}});
    Cmd(app, {{"cmd", "step"}, {"seconds", 3}});
    Cmd(app, {{"cmd", "tap"}, {"x", 1.2}, {"y", -1}});
    Cmd(app, {{"cmd", "tap"}, {"x", 2}, {"y", -3.2}});
    Cmd(app, {{"cmd", "step"}, {"seconds", 6}});
    // Both stages together make a single win, which matches the one level_end event expected
    // below.
    EXPECT_EQ(app.SendJson({{"cmd", "state"}})["state"]["wins"], 1);
    EXPECT_EQ(app.Quit(), 0);
  }
  const auto events = engine::EventLog::ReadFile(std::string(dir.path()) + "/analytics.sqlite3");
  int starts = 0, ends = 0;
  std::string session;
  for (const auto& stored : events) {
    Json body = Json::parse(stored.body);
    // The first event sets the session id that the later ones are compared with.
    if (session.empty()) session = body["session"];
    EXPECT_EQ(body["session"], session) << "one run, one session";
    EXPECT_EQ(body["id"].get<std::string>().size(), 32u);
    if (stored.name == "level_start") {
      ++starts;
      // Parameters are stored as text, so the level is "1" and success is "True", not a number and
      // a boolean.
      EXPECT_EQ(body["params"]["level"], "1");
      EXPECT_EQ(body["params"]["level_mode"], "");
    } else if (stored.name == "level_end") {
      ++ends;
      EXPECT_EQ(body["params"]["level"], "1");
      EXPECT_EQ(body["params"]["success"], "True");
      EXPECT_EQ(body["params"]["reason"], "");
    }
  }
  // Each stage logs its own start, but only the whole level logs an end.
  EXPECT_GE(starts, 2) << "the easy and the difficult stage";
  EXPECT_EQ(ends, 1);

  // The report tool turns the log into one page with its four charts.
  const std::string out = std::string(dir.path()) + "/report.html";
  const std::string command = std::string(SCREWFALL_ANALYTICS) + " report --data-dir " + dir.path() + " --out " + out;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::stringstream page;
  page << in.rdbuf();
  const std::string html = page.str();
  size_t charts = 0;
  // The search resumes one character after each hit, so each opening tag is counted once and the
  // loop ends when none is left.
  for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
  EXPECT_EQ(charts, 3u) << "funnel, time per level and sessions (this level earned and spent nothing)";
  // The resource section shows this sentence in place of a chart, which is why three charts are
  // counted and not four.
  EXPECT_NE(html.find("No resource events in this log."), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos) << "self-contained";
}

}  // namespace
