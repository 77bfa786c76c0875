// The automation protocol end to end: the real binary, one JSON line in, one JSON line out.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>

#include "engine/json/json.h"
#include "game/automation_state/automation_state.h"
#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;

TEST(Protocol, StepsTheVirtualClockExactly) {
  TempDir dir;
  AppSession app(dir.path());
  engine::Json first = app.Send(R"({"cmd":"step","seconds":2})");
  ASSERT_TRUE(first.is_object());
  EXPECT_TRUE(first["ok"].get<bool>());
  engine::Json second = app.Send(R"({"cmd":"step","frames":30})");
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second["frame"].get<int64_t>() - first["frame"].get<int64_t>(), 30);
  EXPECT_NEAR(second["time"].get<double>() - first["time"].get<double>(), 0.5, 1e-6);
  EXPECT_EQ(app.Quit(), 0);
}

// Every key of the state answer is declared in the record, in the order written: reading the answer into the record
// and writing it back gives the same answer.
TEST(Protocol, TheStateAnswerIsTheDeclaredRecord) {
  TempDir dir;
  AppSession app(dir.path());
  engine::Json played = app.Send(R"({"cmd":"play","level":1})");
  ASSERT_TRUE(played.is_object());
  ASSERT_TRUE(played["ok"].get<bool>()) << played.dump();
  engine::Json answer = app.Send(R"({"cmd":"state"})");
  ASSERT_TRUE(answer.is_object() && answer.contains("state")) << answer.dump();
  using State = game::AutomationState<std::array<double, 2>>;
  engine::JsonResult<State> state = engine::JsonReadValue<State>(answer["state"], "state answer");
  ASSERT_TRUE(state.Ok());
  EXPECT_TRUE(state.Problems().empty()) << state.Problems().front();
  EXPECT_EQ(state.Value().scene, "scn_game");
  EXPECT_EQ(state.Value().level, 1);
  EXPECT_FALSE(state.Value().boards.empty());
  EXPECT_TRUE(state.Value().timer.has_value());
  EXPECT_EQ(engine::JsonWriteValue(state.Value()).dump(), answer["state"].dump());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Protocol, BadLinesGetAnErrorAndTheSessionGoesOn) {
  TempDir dir;
  AppSession app(dir.path());
  for (const char* line : {"not json", "[1,2]", R"({"cmd":42})", R"({"cmd":"no_such_command"})",
                           R"({"cmd":"step"})", R"({"cmd":"step","seconds":"x"})"}) {
    engine::Json a = app.Send(line);
    ASSERT_TRUE(a.is_object()) << line;
    EXPECT_FALSE(a["ok"].get<bool>()) << line;
    EXPECT_TRUE(a["error"].is_string()) << line;
  }
  engine::Json ok = app.Send(R"({"cmd":"step","frames":1})");
  ASSERT_TRUE(ok.is_object());
  EXPECT_TRUE(ok["ok"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Protocol, ScreenshotWritesAPortraitPng) {
  TempDir dir;
  AppSession app(dir.path());
  std::string path = dir.path() + "/shot.png";
  engine::Json a = app.SendJson(engine::Json{{"cmd", "screenshot"}, {"path", path}});
  ASSERT_TRUE(a.is_object());
  EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  SDL_FreeSurface(s);
  engine::Json bad = app.SendJson(engine::Json{{"cmd", "screenshot"}, {"path", dir.path() + "/no/such/dir/x.png"}});
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
