// The automation protocol end to end: the real binary, one JSON line in, one JSON line out.

#include <gtest/gtest.h>

#include <SDL_image.h>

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

TEST(Protocol, SceneChangeByNameTakesTheStageDownFirst) {
  // Leaving the game scene by name used to load the engine scene directly: the level records kept pointing at the
  // boards of the destroyed scene and the next state read crashed.
  TempDir dir;
  AppSession app(dir.path());
  engine::Json played = app.Send(R"({"cmd":"play","level":5})");
  ASSERT_TRUE(played.is_object());
  ASSERT_FALSE(played["state"]["boards"].empty());
  engine::Json left = app.Send(R"({"cmd":"scene","name":"scn_loading"})");
  ASSERT_TRUE(left.is_object());
  EXPECT_EQ(left["scene"], "scn_loading");
  engine::Json state = app.Send(R"({"cmd":"state"})");
  ASSERT_TRUE(state.is_object()) << "the game did not answer after leaving the game scene";
  EXPECT_EQ(state["state"]["scene"], "scn_loading");
  EXPECT_TRUE(state["state"]["boards"].empty());
  engine::Json back = app.Send(R"({"cmd":"scene","name":"scn_game"})");
  ASSERT_TRUE(back.is_object());
  EXPECT_EQ(back["scene"], "scn_game");
  EXPECT_TRUE(app.Send(R"({"cmd":"state"})").is_object());
  EXPECT_EQ(app.Quit(), 0);
}

bool Lists(const engine::Json& answer, const std::string& name) {
  for (const engine::Json& n : answer["names"])
    if (n == name) return true;
  return false;
}

TEST(Protocol, ButtonsScenesAndSwipesForBots) {
  TempDir dir;
  AppSession app(dir.path());
  engine::Json scenes = app.Send(R"({"cmd":"scenes"})");
  ASSERT_TRUE(scenes.is_object());
  EXPECT_TRUE(Lists(scenes, "scn_game"));
  EXPECT_TRUE(Lists(scenes, "scn_loading"));
  ASSERT_TRUE(app.Send(R"({"cmd":"play","level":3})").is_object());
  engine::Json before = app.Send(R"({"cmd":"buttons"})");
  EXPECT_TRUE(Lists(before, "btn_setting")) << before.dump();
  EXPECT_FALSE(Lists(before, "btn_back")) << "the settings panel is closed";
  ASSERT_TRUE(app.Send(R"({"cmd":"press","name":"btn_setting"})")["ok"].get<bool>());
  engine::Json open = app.Send(R"({"cmd":"buttons"})");
  EXPECT_TRUE(Lists(open, "btn_back")) << open.dump();
  engine::Json swipe = app.Send(R"({"cmd":"swipe","x0":100,"y0":200,"x1":400,"y1":600,"frames":5})");
  ASSERT_TRUE(swipe.is_object());
  EXPECT_TRUE(swipe["ok"].get<bool>());
  for (const char* bad : {R"({"cmd":"swipe","x0":1,"y0":1,"x1":2,"y1":2,"frames":0})",
                          R"({"cmd":"swipe","x0":1,"y0":1,"x1":2})"}) {
    engine::Json a = app.Send(bad);
    ASSERT_TRUE(a.is_object()) << bad;
    EXPECT_FALSE(a["ok"].get<bool>()) << bad;
  }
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
