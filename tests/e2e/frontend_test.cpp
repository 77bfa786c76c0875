// The front end through the real binary: which scene a start opens, playing from home, popups by name, and the
// settings and language a player chooses kept over a restart.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

// Past the loading bar (3 s by the shipped configuration) and the fades of the first scene change.
constexpr double kPastLoading = 6.5;

Json Cmd(AppSession& app, const Json& command) {
  Json a = app.SendJson(command);
  EXPECT_TRUE(a.is_object() && a.value("ok", false)) << command.dump() << " -> " << a.dump();
  return a;
}
Json State(AppSession& app) { return Cmd(app, {{"cmd", "state"}})["state"]; }
void Step(AppSession& app, double seconds) { Cmd(app, {{"cmd", "step"}, {"seconds", seconds}}); }
void Press(AppSession& app, const std::string& name, double settle = 0.1) {
  Cmd(app, {{"cmd", "press"}, {"name", name}});
  Step(app, settle);
}
// A start that runs past the loading screen, after which later starts open home.
void SpendFirstStart(const TempDir& dir) {
  AppSession app(dir.path());
  Step(app, kPastLoading);
  EXPECT_EQ(app.Quit(), 0);
}
std::string TextOf(AppSession& app, const std::string& name) {
  const Json texts = Cmd(app, {{"cmd", "texts"}})["texts"];
  for (const Json& t : texts)
    if (t["name"] == name) return t["text"].get<std::string>();
  return {};
}

TEST(Frontend, TheFirstStartOpensLevelOneAndLaterStartsOpenHome) {
  TempDir dir;
  {
    AppSession app(dir.path());
    Step(app, kPastLoading);
    Json s = State(app);
    EXPECT_EQ(s["scene"], "scn_game");
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(app.Quit(), 0);
  }
  for (int start = 2; start <= 3; ++start) {
    AppSession app(dir.path());
    Step(app, kPastLoading);
    Json s = State(app);
    EXPECT_EQ(s["scene"], "scn_home") << "start " << start;
    EXPECT_EQ(s["homePage"], 1) << "the strip opens on the home page";
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(Frontend, PlayFromHomeReachesTheSavedLevel) {
  TempDir dir;
  SpendFirstStart(dir);
  {
    AppSession app(dir.path());
    Cmd(app, {{"cmd", "play"}, {"level", 7}});
    EXPECT_EQ(app.Quit(), 0);
  }
  AppSession app(dir.path());
  Step(app, kPastLoading);
  ASSERT_EQ(State(app)["scene"], "scn_home");
  EXPECT_EQ(TextOf(app, "textLevel"), "Level 7");
  Press(app, "btn_play");
  Cmd(app, {{"cmd", "press"}, {"name", "btn_play"}});  // a second tap within a second does nothing more
  Step(app, 3);
  Json s = State(app);
  EXPECT_EQ(s["scene"], "scn_game");
  EXPECT_EQ(s["level"], 7);
  EXPECT_EQ(TextOf(app, "textLevel"), "Level 7");
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Frontend, PopupsOpenAndCloseByNameAndAMissingOneShowsNothing) {
  TempDir dir;
  SpendFirstStart(dir);
  AppSession app(dir.path());
  Step(app, kPastLoading);
  Press(app, "btn_setting");
  EXPECT_EQ(State(app)["popups"], Json::array({"POPUP_SETTING"}));
  EXPECT_EQ(TextOf(app, "version").rfind("Version ", 0), 0u) << "the home variant of the settings";
  Press(app, "btn_rate");
  EXPECT_EQ(State(app)["popups"], Json::array({"POPUP_SETTING", "POPUP_RATE"}));
  Press(app, "btn_star_4");
  Press(app, "btn_rate_ok", 0.5);
  EXPECT_EQ(State(app)["popups"], Json::array({"POPUP_SETTING"}));
  Press(app, "btn_close", 0.5);
  EXPECT_EQ(State(app)["popups"], Json::array());
  // The daily popup opens from its home button and closes again.
  Press(app, "btn_daily", 0.5);
  EXPECT_EQ(State(app)["popups"], Json::array({"POPUP_DAILY"}));
  Press(app, "btn_close", 0.5);
  EXPECT_EQ(State(app)["popups"], Json::array());
  // A popup with no template fails quietly and the home screen stays usable.
  const Json missing = app.SendJson({{"cmd", "popup"}, {"name", "POPUP_TEST"}});
  EXPECT_FALSE(missing.value("ok", true)) << missing.dump();
  EXPECT_EQ(State(app)["popups"], Json::array());
  Press(app, "tab_shop", 0.5);
  EXPECT_EQ(State(app)["homePage"], 0);
  Cmd(app, {{"cmd", "swipe"}, {"from", {100, 500}}, {"to", {460, 500}}, {"seconds", 0.3}});
  Step(app, 0.6);
  EXPECT_EQ(State(app)["homePage"], 0) << "the shop is the first page";
  Cmd(app, {{"cmd", "swipe"}, {"from", {460, 500}}, {"to", {100, 500}}, {"seconds", 0.3}});
  Step(app, 0.6);
  EXPECT_EQ(State(app)["homePage"], 1);
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Frontend, SwitchesAndLanguageSurviveARestartAndTheLanguageReRendersTheScreen) {
  TempDir dir;
  SpendFirstStart(dir);
  std::set<std::string> english;
  {
    AppSession app(dir.path());
    Step(app, kPastLoading);
    const Json shown = Cmd(app, {{"cmd", "texts"}})["texts"];
    for (const Json& t : shown) english.insert(t["text"].get<std::string>());
    EXPECT_TRUE(english.count("Play"));
    Press(app, "btn_setting");
    Json before = State(app)["switches"];
    EXPECT_EQ(before, Json({{"sound", true}, {"music", true}, {"vibrate", false}}));
    Press(app, "tg_sound");
    Press(app, "tg_vibrate");
    Press(app, "btn_language");
    Press(app, "language_ja");
    Json s = State(app);
    EXPECT_EQ(s["language"], "ja");
    EXPECT_EQ(s["switches"], Json({{"sound", false}, {"music", true}, {"vibrate", true}}));
    // Every text on screen is now Japanese; only the game's name, numbers and words the same in both remain.
    const std::set<std::string> same = {"Screwfall", "VIP", "0", "0/10"};
    const Json now = Cmd(app, {{"cmd", "texts"}})["texts"];
    for (const Json& t : now) {
      const std::string text = t["text"].get<std::string>();
      if (t["name"] == "glyph") continue;  // the letters of the arched title, the game's name
      if (english.count(text) && !same.count(text)) ADD_FAILURE() << t["name"] << " still reads \"" << text << "\"";
    }
    Press(app, "language_ja");  // tapping the current language leaves it chosen
    Step(app, 0.1);
    EXPECT_EQ(State(app)["language"], "ja");
    EXPECT_EQ(app.Quit(), 0);
  }
  AppSession app(dir.path());
  Step(app, kPastLoading);
  Json s = State(app);
  EXPECT_EQ(s["language"], "ja");
  EXPECT_EQ(s["switches"], Json({{"sound", false}, {"music", true}, {"vibrate", true}}));
  EXPECT_EQ(TextOf(app, "textLevel"), "レベル1");
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
