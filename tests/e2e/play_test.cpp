// Playing through the real binary: a fixture level won by taps, a loss on time, the pause, and what the screen
// shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

const std::string kFixtures = std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/fixtures/";

Json Cmd(AppSession& app, const Json& command) {
  Json a = app.SendJson(command);
  EXPECT_TRUE(a.is_object() && a.value("ok", false)) << command.dump() << " -> " << a.dump();
  return a;
}
Json State(AppSession& app) { return Cmd(app, {{"cmd", "state"}})["state"]; }
void Step(AppSession& app, double seconds) { Cmd(app, {{"cmd", "step"}, {"seconds", seconds}}); }
void Tap(AppSession& app, double x, double y) { Cmd(app, {{"cmd", "tap"}, {"x", x}, {"y", y}}); }
bool PanelOpen(const Json& state, const std::string& name) {
  for (const auto& p : state["panels"])
    if (p == name) return true;
  return false;
}
Json LoadFixtureLevel(AppSession& app) {
  return Cmd(app, {{"cmd", "load_file"},
                   {"path", kFixtures + "one_move_easy.txt"},
                   {"next", kFixtures + "two_moves_hard.txt"}})["state"];
}

TEST(Play, AFixtureLevelIsWonByTapsAndTheNextLevelIsSaved) {
  TempDir dir;
  {
    AppSession app(dir.path());
    Json s = LoadFixtureLevel(app);
    ASSERT_EQ(s["scene"], "scn_game");
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["stage"], 0);
    ASSERT_EQ(s["boards"].size(), 1u);
    EXPECT_EQ(s["boards"][0]["pinned"], 1);

    // Easy stage: the one screw goes to the free hole and the board falls out.
    Tap(app, -1.2, 2);
    s = State(app);
    ASSERT_EQ(s["screws"].size(), 1u);
    EXPECT_TRUE(s["screws"][0]["selected"].get<bool>()) << "the first tap lifts the screw";
    Tap(app, 0, -2);
    Step(app, 3.5);
    s = State(app);
    EXPECT_EQ(s["boardsGone"], 1);
    EXPECT_TRUE(s["boards"][0]["destroyed"].get<bool>());
    // The blur carries the player into the difficult stage.
    Step(app, 2);
    s = State(app);
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["boards"].size(), 2u);
    // The difficult stage opens with the support's alert over the board; play goes on when it has gone.
    for (int i = 0; i < 40 && !State(app)["support"].is_null(); ++i) Step(app, 0.25);
    EXPECT_TRUE(State(app)["support"].is_null());

    Tap(app, -1.2, 3);
    Tap(app, -2, -3.2);
    Step(app, 3);
    Tap(app, 1.2, -1);
    Tap(app, 2, -3.2);
    Step(app, 6);
    s = State(app);
    EXPECT_EQ(s["boardsGone"], 2);
    EXPECT_EQ(s["wins"], 1);
    EXPECT_EQ(s["level"], 2) << "winning the difficult stage advances the level";
    EXPECT_TRUE(PanelOpen(s, "WinUI")) << s["panels"].dump();

    Cmd(app, {{"cmd", "press"}, {"name", "btn_Next"}});
    Step(app, 1.5);  // the win screen goes while the blur covers the screen (0.75 s in, 0.35 s held)
    s = State(app);
    EXPECT_FALSE(PanelOpen(s, "WinUI"));
    EXPECT_EQ(s["level"], 2);
    EXPECT_EQ(s["stage"], 0);
    EXPECT_EQ(app.Quit(), 0);
  }
  // A new process on the same save folder starts at the level reached.
  AppSession again(dir.path());
  Cmd(again, {{"cmd", "scene"}, {"name", "scn_game"}});
  Step(again, 0.5);
  EXPECT_EQ(State(again)["level"], 2);
  EXPECT_EQ(again.Quit(), 0);
}

TEST(Play, RunningOutOfTimeLosesAndFreezesTheStage) {
  TempDir dir;
  AppSession app(dir.path());
  Json s = LoadFixtureLevel(app);
  int limit = s["timer"].get<int>();
  ASSERT_GT(limit, 0);
  Step(app, limit - 5);
  s = State(app);
  EXPECT_EQ(s["losses"], 0);
  EXPECT_LE(s["timer"].get<int>(), 6);
  Step(app, 7);
  s = State(app);
  EXPECT_EQ(s["losses"], 1);
  EXPECT_TRUE(s["lost"].get<bool>());
  EXPECT_EQ(s["timer"], 0);
  EXPECT_TRUE(PanelOpen(s, "DefaultUI"));
  // Taps on the board no longer reach it: the lose panel covers the screen.
  Tap(app, -1.2, 2);
  EXPECT_FALSE(State(app)["screws"][0]["selected"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Play, TheSettingsButtonPausesTheClockAndBackResumesIt) {
  TempDir dir;
  AppSession app(dir.path());
  LoadFixtureLevel(app);
  Step(app, 2);
  Cmd(app, {{"cmd", "press"}, {"name", "btn_setting"}});
  Step(app, 0.1);  // the settings popup is made a frame after it is asked for
  Json s = State(app);
  EXPECT_TRUE(s["paused"].get<bool>());
  EXPECT_EQ(s["popups"], Json::array({"POPUP_SETTING"}));
  int frozen = s["timer"].get<int>();
  Step(app, 10);
  EXPECT_EQ(State(app)["timer"], frozen) << "the clock stands while the popup is open";
  Cmd(app, {{"cmd", "press"}, {"name", "btn_close"}});
  Step(app, 3.2);
  s = State(app);
  EXPECT_FALSE(s["paused"].get<bool>());
  EXPECT_EQ(s["popups"], Json::array());
  EXPECT_LE(s["timer"].get<int>(), frozen - 3);
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Play, TheGameScreenShowsBoardsHolesAndScrews) {
  TempDir dir;
  AppSession app(dir.path());
  LoadFixtureLevel(app);
  // The camera shows 12 units over 960 pixels (80 per unit) centred on the origin; screen y counts from the bottom.
  auto pixel = [&](double wx, double wy) {
    return Cmd(app, {{"cmd", "pixel"}, {"x", 270 + wx * 80}, {"y", 480 + wy * 80}})["rgb"];
  };
  auto rgb = [](const Json& c, int i) { return c[static_cast<size_t>(i)].get<int>(); };
  auto woody = [&](const Json& c) { return rgb(c, 0) > rgb(c, 2) + 60 && rgb(c, 0) > 150; };  // warm orange-brown
  auto dark = [&](const Json& c) { return rgb(c, 0) < 90 && rgb(c, 1) < 90 && rgb(c, 2) < 110; };
  auto grey = [&](const Json& c) {
    int r = rgb(c, 0), g = rgb(c, 1), b = rgb(c, 2);
    return std::abs(r - g) < 30 && std::abs(g - b) < 40 && r > 120;
  };
  Json wood = pixel(0.5, 2.0);
  EXPECT_TRUE(woody(wood)) << "board at (0.5, 2): " << wood.dump();
  Json screw = pixel(-1.2 + 0.12, 2.0 + 0.12);
  EXPECT_TRUE(grey(screw)) << "screw head at (-1.2, 2): " << screw.dump();
  Json hole = pixel(0, -2);
  EXPECT_TRUE(dark(hole)) << "empty hole at (0, -2): " << hole.dump();
  Json back = pixel(-2.5, -1);
  EXPECT_FALSE(woody(back)) << "backdrop: " << back.dump();
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
