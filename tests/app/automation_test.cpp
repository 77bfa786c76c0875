/*
 * Drives the automation protocol, JSON commands in and JSON answers out, one per line, through
 * HandleLine for single commands and Serve for a whole stream. The tests that step the engine call
 * RegisterEngineCommands first.
 */
#include "app/automation.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/engine_commands.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"

namespace {

engine::Json Answer(const std::string& line) {
  auto r = engine::JsonParse(app::Automation::HandleLine(line));
  EXPECT_TRUE(r.Ok());
  return r.Value();
}

TEST(Automation, MalformedLinesGetAnErrorAnswer) {
  for (const char* line : {"not json", "[1,2]", "{\"nocmd\":1}", "{\"cmd\":5}", "{\"cmd\":\"nope\"}", "{\"cmd\":"}) {
    engine::Json a = Answer(line);
    EXPECT_EQ(a["ok"], false) << line;
    EXPECT_TRUE(a["error"].is_string()) << line;
  }
}

TEST(Automation, StepAdvancesTheVirtualClock) {
  engine::Time::SetClockMode(engine::ClockMode::Virtual);
  app::RegisterEngineCommands();
  double before = engine::Time::unscaledTime();
  engine::Json a = Answer(R"({"cmd":"step","seconds":1.0})");
  ASSERT_EQ(a["ok"], true);
  // The clock is shared by the whole process, so only the difference is checked. The tolerance is
  // one frame at 60 per second plus rounding slack.
  EXPECT_NEAR(a["time"].get<double>() - before, 1.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(Answer(R"({"cmd":"step"})")["ok"], false);
  EXPECT_EQ(Answer(R"({"cmd":"step","seconds":"x"})")["ok"], false);
}

TEST(Automation, ServeAnswersEveryLineAndStopsAtQuit) {
  app::RegisterEngineCommands();
  // Five lines give three answers: the blank line gets none, garbage gets an error without ending
  // the loop, and the step after quit is not answered.
  std::istringstream in("{\"cmd\":\"step\",\"frames\":2}\n\ngarbage\n{\"cmd\":\"quit\"}\n{\"cmd\":\"step\",\"frames\":1}\n");
  std::ostringstream out;
  app::Automation::Serve(in, out);
  std::istringstream lines(out.str());
  std::string l;
  std::vector<std::string> got;
  while (std::getline(lines, l)) got.push_back(l);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0].find("\"ok\":true"), std::string::npos);
  EXPECT_NE(got[1].find("\"ok\":false"), std::string::npos);
  EXPECT_EQ(got[2], "{\"ok\":true}");
  EXPECT_TRUE(app::Automation::quitRequested());
}

}  // namespace
