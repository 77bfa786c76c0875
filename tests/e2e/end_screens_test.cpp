// The end of a level through the real binary: a time-out continued for coins and then won, and the screens that
// follow wins from level 3 (the chest) and level 5 (the battle-pass panel).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/event_log.h"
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
void Press(AppSession& app, const std::string& name) { Cmd(app, {{"cmd", "press"}, {"name", name}}); }
int Wallet(AppSession& app, const std::string& item) { return Cmd(app, {{"cmd", "wallet"}})["wallet"][item].get<int>(); }
bool Panel(const Json& state, const std::string& name) {
  for (const auto& p : state["panels"])
    if (p == name) return true;
  return false;
}
std::string Text(AppSession& app, const std::string& name) {
  const Json answer = Cmd(app, {{"cmd", "texts"}});
  for (const Json& t : answer["texts"])
    if (t["name"] == name) return t["text"].get<std::string>();
  return {};
}
void LoadFixture(AppSession& app) {
  Cmd(app, {{"cmd", "load_file"}, {"path", kFixtures + "one_move_easy.txt"}, {"next", kFixtures + "two_moves_hard.txt"}});
}
// The fixture's winning taps (one board on the easy stage, two on the difficult one).
void WinFixture(AppSession& app) {
  Tap(app, -1.2, 2);
  Tap(app, 0, -2);
  Step(app, 5.5);
  // The difficult stage opens with the support's alert over the board; play goes on when it has gone.
  for (int i = 0; i < 40 && !State(app)["support"].is_null(); ++i) Step(app, 0.25);
  Tap(app, -1.2, 3);
  Tap(app, -2, -3.2);
  Step(app, 3);
  Tap(app, 1.2, -1);
  Tap(app, 2, -3.2);
  Step(app, 6);
}

TEST(EndScreens, ATimeOutIsContinuedForCoinsAndTheLevelIsWon) {
  TempDir dir;
  AppSession app(dir.path());
  LoadFixture(app);
  Step(app, 92);
  Json s = State(app);
  ASSERT_TRUE(Panel(s, "DefaultUI")) << s["panels"].dump();
  EXPECT_TRUE(s["lost"].get<bool>());
  // Without coins nothing is spent and the screen stays.
  Step(app, 0.5);
  Press(app, "btn_continue_coin");
  s = State(app);
  EXPECT_TRUE(Panel(s, "DefaultUI"));
  // Short of coins, the ticket popup opens on its coin page and nothing is spent.
  EXPECT_EQ(s["ticketPopup"], 3) << s.dump();
  EXPECT_EQ(Wallet(app, "COIN"), 0);
  {
    // Each bundle row names its coins from the catalogue.
    std::vector<std::string> amounts;
    const Json shown = Cmd(app, {{"cmd", "texts"}});
    for (const Json& t : shown["texts"])
      if (t["name"] == "amount") amounts.push_back(t["text"].get<std::string>());
    EXPECT_EQ(amounts, (std::vector<std::string>{"1500 Coins", "4000 Coins"}));
  }
  Press(app, "btn_ticket_close");
  Step(app, 0.5);
  EXPECT_TRUE(State(app)["ticketPopup"].is_null());
  Cmd(app, {{"cmd", "wallet"}, {"item", "COIN"}, {"value", 100}});
  Press(app, "btn_continue_coin");
  Step(app, 0.05);
  s = State(app);
  EXPECT_FALSE(Panel(s, "DefaultUI"));
  EXPECT_FALSE(s["lost"].get<bool>());
  EXPECT_EQ(s["timer"], 59) << "the clock restarts at 60 seconds and shows 00:59 at once";
  EXPECT_EQ(Wallet(app, "COIN"), 60);
  WinFixture(app);
  s = State(app);
  EXPECT_EQ(s["wins"], 1);
  EXPECT_EQ(s["level"], 2);
  ASSERT_TRUE(Panel(s, "WinUI")) << s["panels"].dump();
  EXPECT_EQ(Text(app, "textTimeWin").rfind("Time: 01:", 0), 0u) << "the time played counts the lost minute too";
  EXPECT_EQ(app.Quit(), 0);
}

// Only a time-out offers more seconds: after a bomb the offer, its two buttons and their captions are gone and the
// line says why, while replay and home stay.
TEST(EndScreens, OnlyATimeOutsLoseScreenOffersMoreSeconds) {
  struct Case {
    const char* name;
    bool bomb;
    const char* title;
    const char* line;
  };
  for (const Case& c : {Case{"time-out", false, "Time's Up!", "Keep going with 60 more seconds?"},
                        Case{"move bomb", true, "Boom!", "The bomb went off. Try the level again!"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    AppSession app(dir.path());
    if (c.bomb) {
      // The fixture's bomb goes off on the second move.
      Cmd(app, {{"cmd", "load_file"}, {"path", kFixtures + "move_bomb_easy.txt"}});
      Tap(app, -2.5, -2);
      Tap(app, 2.5, -2);
      Step(app, 0.3);
      Tap(app, 2.5, -2);
      Tap(app, 0, -3);
      Step(app, 1.8);
    } else {
      LoadFixture(app);
      Step(app, 92.5);
    }
    ASSERT_TRUE(Panel(State(app), "DefaultUI"));
    EXPECT_EQ(Text(app, "title"), c.title);
    EXPECT_EQ(Text(app, "line"), c.line);
    bool offersSeconds = false, offersCoins = false;
    const Json shown = Cmd(app, {{"cmd", "texts"}});
    for (const Json& t : shown["texts"]) {
      const std::string text = t["text"].get<std::string>();
      offersSeconds = offersSeconds || text.find("60") != std::string::npos;
      offersCoins = offersCoins || text == "Continue for 40" || text == "Watch Video";
    }
    EXPECT_EQ(offersSeconds, !c.bomb);
    EXPECT_EQ(offersCoins, !c.bomb);
    const Json names = Cmd(app, {{"cmd", "buttons"}})["names"];
    auto has = [&names](const std::string& n) {
      for (const Json& b : names)
        if (b == n) return true;
      return false;
    };
    EXPECT_EQ(has("btn_continue_ads"), !c.bomb) << names.dump();
    EXPECT_EQ(has("btn_continue_coin"), !c.bomb) << names.dump();
    EXPECT_TRUE(has("btn_Replay")) << names.dump();
    EXPECT_TRUE(has("btn_lose_home")) << names.dump();
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(EndScreens, TheReplayOfALostLevelStartsItsEasyStage) {
  TempDir dir;
  AppSession app(dir.path());
  LoadFixture(app);
  Step(app, 92.5);
  Press(app, "btn_Replay");
  Step(app, 0.5);
  Json s = State(app);
  EXPECT_FALSE(Panel(s, "DefaultUI"));
  EXPECT_EQ(s["stage"], 0);
  EXPECT_GT(s["timer"].get<int>(), 80);
  EXPECT_EQ(app.Quit(), 0);
}

TEST(EndScreens, TheChestFollowsWinsFromLevelThreeAndThePassPanelFromLevelFive) {
  TempDir dir;
  AppSession app(dir.path());
  Cmd(app, {{"cmd", "play"}, {"level", 3}});
  LoadFixture(app);
  WinFixture(app);
  ASSERT_TRUE(Panel(State(app), "WinUI"));
  Press(app, "btn_Next");
  Step(app, 1.2);
  ASSERT_TRUE(Panel(State(app), "RewardUI"));
  EXPECT_EQ(Text(app, "textPercent"), "1/3");
  Press(app, "btn_chest_continue");
  Step(app, 2);

  // Level 4 won: the level number is 5, so the pass panel comes a second after the win screen.
  LoadFixture(app);
  WinFixture(app);
  Json s = State(app);
  ASSERT_TRUE(Panel(s, "MassterPass")) << s["panels"].dump();
  Press(app, "btn_Next");  // ignored while the panel shows
  EXPECT_TRUE(Panel(State(app), "WinUI"));
  Step(app, 4);
  s = State(app);
  EXPECT_FALSE(Panel(s, "MassterPass"));
  EXPECT_EQ(Wallet(app, "BATTLE_PASS_TICKET"), 3) << "one ticket per board of both stages";
  Press(app, "btn_Next");
  Step(app, 1.2);
  EXPECT_EQ(Text(app, "textPercent"), "2/3");
  Press(app, "btn_chest_continue");
  Step(app, 2);

  LoadFixture(app);
  WinFixture(app);
  Step(app, 4);
  EXPECT_EQ(Wallet(app, "BATTLE_PASS_TICKET"), 6);
  Press(app, "btn_Next");
  Step(app, 5);  // the third counted win opens the first chest
  // The chest gives a skin the player does not own yet.
  const Json skins = State(app)["skins"];
  EXPECT_EQ(skins["ownedScrews"].size() + skins["ownedBoards"].size() + skins["ownedBackgrounds"].size(), 4u)
      << skins.dump();
  EXPECT_EQ(Wallet(app, "TICKET_MAGIC"), 0);
  Press(app, "btn_chest_continue");
  Step(app, 2);
  s = State(app);
  EXPECT_EQ(s["level"], 6);
  EXPECT_TRUE(s["panels"].empty()) << s["panels"].dump();
  EXPECT_EQ(app.Quit(), 0);
}

int LevelStarts(const TempDir& dir, const std::string& level) {
  int starts = 0;
  for (const auto& stored : engine::EventLog::ReadFile(std::string(dir.path()) + "/analytics.sqlite3"))
    if (stored.name == "level_start" && Json::parse(stored.body)["params"]["level"] == level) ++starts;
  return starts;
}

// A player who taps Next (or the chest's Continue) again while the screen blurs away opens the next level once.
TEST(EndScreens, TappingNextAgainDuringTheBlurOpensTheNextLevelOnce) {
  struct Case {
    int level;
    const char* button;
    const char* panel;
  };
  for (const Case& c : {Case{2, "btn_Next", "WinUI"}, Case{3, "btn_chest_continue", "RewardUI"}}) {
    TempDir dir;
    {
      AppSession app(dir.path());
      Cmd(app, {{"cmd", "play"}, {"level", c.level}});
      LoadFixture(app);
      WinFixture(app);
      ASSERT_TRUE(Panel(State(app), "WinUI"));
      if (std::string(c.panel) == "RewardUI") {
        Press(app, "btn_Next");
        Step(app, 1.2);
      }
      ASSERT_TRUE(Panel(State(app), c.panel)) << c.button;
      for (int i = 0; i < 3; ++i) {
        Press(app, c.button);
        Step(app, 0.1);
      }
      Step(app, 3);
      EXPECT_EQ(State(app)["level"], c.level + 1);
      EXPECT_EQ(app.Quit(), 0);
    }
    EXPECT_EQ(LevelStarts(dir, std::to_string(c.level + 1)), 1) << c.button << ": the next level's easy stage starts once";
  }
}

TEST(EndScreens, ThePassPopupsInfoButtonExplainsThePassAndItsSeason) {
  TempDir dir;
  AppSession app(dir.path());
  Cmd(app, {{"cmd", "scene"}, {"name", "scn_home"}});
  Step(app, 2);
  Cmd(app, {{"cmd", "popup"}, {"name", "POPUP_BATTLE_PASS"}});
  Step(app, 1);
  EXPECT_EQ(Text(app, "pass_info_season"), "") << "the panel is closed until asked for";
  EXPECT_EQ(Text(app, "seasonTitle").rfind("Season ", 0), 0u) << Text(app, "seasonTitle");
  Press(app, "btn_bp_info");
  Step(app, 0.3);
  EXPECT_EQ(Text(app, "pass_info_season"),
            "A season lasts 15 days. The next one starts a day later and all progress begins again.");
  EXPECT_FALSE(Text(app, "pass_info_tickets").empty());
  Press(app, "btn_bp_info_ok");
  Step(app, 0.3);
  EXPECT_EQ(Text(app, "pass_info_season"), "");
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
