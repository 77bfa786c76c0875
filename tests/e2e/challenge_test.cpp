// The daily challenge through the real binary, as a new player meets it: the calendar from the home screen, today's
// challenge played through taps and won, the day marked in the calendar, and a missed day — the shop when the coins
// fall short, then played for a rewarded video.

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

constexpr double kPastLoading = 6.5;

Json Cmd(AppSession& app, const Json& command) {
  Json a = app.SendJson(command);
  EXPECT_TRUE(a.is_object() && a.value("ok", false)) << command.dump() << " -> " << a.dump();
  return a;
}
Json State(AppSession& app) { return Cmd(app, {{"cmd", "state"}})["state"]; }
void Step(AppSession& app, double seconds) { Cmd(app, {{"cmd", "step"}, {"seconds", seconds}}); }
void Press(AppSession& app, const std::string& name, double settle = 0.3) {
  Cmd(app, {{"cmd", "press"}, {"name", name}});
  Step(app, settle);
}
bool Has(const Json& list, const std::string& name) {
  if (!list.is_array()) return false;
  for (const Json& x : list)
    if (x == name) return true;
  return false;
}
std::string TextOf(AppSession& app, const std::string& name) {
  const Json texts = Cmd(app, {{"cmd", "texts"}})["texts"];
  for (const Json& t : texts)
    if (t["name"] == name) return t["text"].get<std::string>();
  return {};
}

// Sorts the screws through taps: a screw of the empty hole's colour goes home, else one is parked there.
void SortByTaps(AppSession& app) {
  for (int move = 0; move < 200; ++move) {
    const Json c = State(app)["challenge"];
    if (c["won"].get<bool>()) return;
    const Json& holes = c["holes"];
    std::map<int, int> screw;  // hole -> colour
    for (const Json& s : c["screws"]) screw[s["hole"].get<int>()] = s["colour"].get<int>();
    const int e = c["emptyHole"].get<int>();
    const int want = holes[static_cast<size_t>(e)]["colour"].get<int>();
    int from = -1;
    for (const auto& [h, colour] : screw)
      if (colour != holes[static_cast<size_t>(h)]["colour"].get<int>() && (colour == want || from < 0)) {
        if (colour == want) {
          from = h;
          break;
        }
        from = h;
      }
    if (from < 0)  // sorted as dealt: a screw of the empty hole's colour moves in and wins
      for (const auto& [h, colour] : screw)
        if (colour == want) from = h;
    ASSERT_GE(from, 0);
    for (int h : {from, e}) {
      Cmd(app, {{"cmd", "tap"},
                {"x", holes[static_cast<size_t>(h)]["position"][0]},
                {"y", holes[static_cast<size_t>(h)]["position"][1]}});
      Step(app, 0.3);
    }
  }
  FAIL() << "not sorted in 200 moves";
}

TEST(Challenge, ANewPlayerWinsTodayFromTheCalendarAndPaysForAMissedDay) {
  TempDir dir;
  {
    AppSession first(dir.path());
    Step(first, kPastLoading);
    EXPECT_EQ(first.Quit(), 0);
  }
  AppSession app(dir.path(), {"--ads", "on", "--seed", "5"});
  Step(app, 1);
  if (State(app)["adConsent"].get<bool>()) Press(app, "btn_consent_accept");
  Step(app, kPastLoading);
  ASSERT_EQ(State(app)["scene"], "scn_home");

  Press(app, "btn_daily_challenge", 1);
  ASSERT_TRUE(Has(State(app)["popups"], "POPUP_DAILY_CHALLENGE"));
  Press(app, "btn_challenge_play", 3);
  Json s = State(app);
  ASSERT_EQ(s["scene"], "scn_daily_challenge");
  // The session plays on the fixed test day (AppSession::kTestDate, "YYYY-MM-DD").
  const int today = std::stoi(std::string(AppSession::kTestDate).substr(8, 2));
  EXPECT_EQ(s["challenge"]["day"], today);
  EXPECT_TRUE(Has(s["panels"], "TutorialChallenge"));
  EXPECT_EQ(s["timer"], 300);
  Press(app, "btn_tutorial_ok");
  SortByTaps(app);
  s = State(app);
  EXPECT_TRUE(s["challenge"]["won"].get<bool>());
  EXPECT_TRUE(Has(s["panels"], "WinUiChallenge"));
  EXPECT_GT(s["timer"].get<int>(), 200);

  Press(app, "btn_challenge_win_home", 3);
  ASSERT_EQ(State(app)["scene"], "scn_home");
  Press(app, "btn_daily_challenge", 1);
  EXPECT_EQ(TextOf(app, "tWon"), "Days won this month: 1");
  ASSERT_GT(today, 1) << "the test day must leave a missed day before it";

  // A missed day with no coins: nothing is spent and the shop shows.
  Press(app, "dc_day_1");
  Press(app, "btn_challenge_coins", 1);
  s = State(app);
  EXPECT_FALSE(Has(s["popups"], "POPUP_DAILY_CHALLENGE"));
  EXPECT_EQ(s["scene"], "scn_home");
  EXPECT_EQ(s["homePage"], 0);

  // The same day for a rewarded video: once it has played out and closed, the challenge of that day opens.
  Press(app, "btn_daily_challenge", 1);
  Press(app, "dc_day_1");
  // The network fills a rewarded video once asked for one; a press before that shows nothing and asks.
  for (int tries = 0; tries < 5; ++tries) {
    Press(app, "btn_challenge_video", 3);
    if (State(app)["ad"].is_object()) break;
    Step(app, 5);
  }
  s = State(app);
  ASSERT_TRUE(s["ad"].is_object()) << s.dump();
  EXPECT_EQ(s["ad"]["placement"], "Daily_Challenge_Play");
  Step(app, 20);
  Press(app, "btn_ad_close", 3);
  s = State(app);
  EXPECT_EQ(s["scene"], "scn_daily_challenge");
  EXPECT_EQ(s["challenge"]["day"], 1);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
