// The live events through the real binary, as a new player meets them: the daily reward claimed, a quest finished
// and claimed with its chest, a treasure step taken, the wheel spun — and the claims still there after a restart.

#include <gtest/gtest.h>

#include <algorithm>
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
bool CanPress(AppSession& app, const std::string& name) {
  const Json b = Cmd(app, {{"cmd", "buttons"}})["names"];
  return std::find(b.begin(), b.end(), Json(name)) != b.end();
}
std::vector<std::string> TextsNamed(AppSession& app, const std::string& name) {
  std::vector<std::string> out;
  const Json texts = Cmd(app, {{"cmd", "texts"}})["texts"];
  for (const Json& t : texts)
    if (t["name"] == name) out.push_back(t["text"].get<std::string>());
  return out;
}

TEST(LiveEvents, ANewPlayerClaimsTheDayFinishesAQuestTakesATreasureStepAndSpins) {
  TempDir dir;
  {
    AppSession first(dir.path());
    Step(first, kPastLoading);
    EXPECT_EQ(first.Quit(), 0);
  }
  {
    AppSession app(dir.path());
    Step(app, kPastLoading);
    ASSERT_EQ(State(app)["scene"], "scn_home");
    Press(app, "btn_close", 0.6);  // entering home offers a VIP pass
    Press(app, "btn_daily", 0.6);
    EXPECT_EQ(State(app)["popups"], Json::array({"POPUP_DAILY"}));
    // The popup's ribbon is the last title drawn (the home pages have titles of their own).
    EXPECT_EQ(TextsNamed(app, "title").back(), "Daily Reward") << "the ribbon names the tab";
    ASSERT_TRUE(CanPress(app, "btn_daily_claim"));
    Press(app, "btn_daily_claim", 2.5);
    // A claimed reward is when the game asks to send reminders; this player answers later.
    ASSERT_TRUE(CanPress(app, "btn_notification_later"));
    Press(app, "btn_notification_later", 0.6);
    EXPECT_FALSE(CanPress(app, "btn_daily_claim")) << "one claim a day";
    EXPECT_TRUE(CanPress(app, "btn_daily_bonus")) << "the video bonus is still there";
    // The claim finished the log-in quest; its badges open the first chest.
    Press(app, "btn_tab_quests");
    EXPECT_EQ(TextsNamed(app, "title").back(), "Daily Quests");
    ASSERT_TRUE(CanPress(app, "btn_quest_claim"));
    Press(app, "btn_quest_claim", 1.0);
    EXPECT_FALSE(CanPress(app, "btn_quest_claim"));
    EXPECT_EQ(TextsNamed(app, "tBadge"), std::vector<std::string>{"20"});
    Press(app, "btn_chest_0", 2.5);
    Press(app, "btn_close", 0.6);
    EXPECT_EQ(State(app)["popups"], Json::array());

    Press(app, "btn_spring_treasure", 0.6);
    ASSERT_EQ(State(app)["popups"], Json::array({"POPUP_SPRING_TREASURE"}));
    const std::vector<std::string> before = TextsNamed(app, "tStep");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), "1");
    Press(app, "btn_treasure_claim", 1.0);
    EXPECT_EQ(TextsNamed(app, "tStep").front(), "2") << "the ladder moved up by one";
    Press(app, "btn_close", 0.6);

    Cmd(app, {{"cmd", "popup"}, {"name", "POPUP_SPIN"}});
    Step(app, 0.6);
    // The free wheel's jackpot shows a screw skin this player does not own yet.
    EXPECT_EQ(TextsNamed(app, "skin_tag"), std::vector<std::string>{"New Skin!"});
    Press(app, "btn_spin_free", 1.0);
    EXPECT_FALSE(CanPress(app, "btn_no_thanks")) << "the wheel is still turning";
    Step(app, 3.5);
    EXPECT_TRUE(CanPress(app, "btn_no_thanks")) << "the paid stage follows the free spin";
    Press(app, "btn_no_thanks", 0.6);
    EXPECT_EQ(State(app)["popups"], Json::array());
    EXPECT_EQ(app.Quit(), 0);
  }
  // The same day after a restart: everything claimed stays claimed.
  AppSession again(dir.path());
  Step(again, kPastLoading);
  Press(again, "btn_daily", 0.6);
  EXPECT_FALSE(CanPress(again, "btn_daily_claim"));
  Press(again, "btn_tab_quests");
  EXPECT_FALSE(CanPress(again, "btn_quest_claim"));
  EXPECT_EQ(TextsNamed(again, "tBadge"), std::vector<std::string>{"20"});
  Press(again, "btn_close", 0.6);
  Press(again, "btn_spring_treasure", 0.6);
  EXPECT_EQ(TextsNamed(again, "tStep").front(), "2");
  EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
