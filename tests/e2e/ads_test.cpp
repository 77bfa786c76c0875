// Ads end to end in the real binary: headless runs have none unless asked; with --ads on a new player answers the
// consent card, sees the bottom banner, an interstitial after a won level (closed with its button) and a
// rewarded video that pays once played out.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/json.h"
#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

const std::string kFixtures = std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/fixtures/";

Json Cmd(AppSession& app, const Json& command) {
  Json answer = app.SendJson(command);
  EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
  return answer;
}
Json State(AppSession& app) { return Cmd(app, {{"cmd", "state"}})["state"]; }
void Step(AppSession& app, double s) { Cmd(app, {{"cmd", "step"}, {"seconds", s}}); }

TEST(Ads, HeadlessRunsHaveNoAdsUnlessAsked) {
  TempDir dir;
  AppSession app(dir.path());
  Step(app, 6);
  Json s = State(app);
  EXPECT_FALSE(s["adConsent"].get<bool>());
  EXPECT_TRUE(s["banners"].empty());
  EXPECT_TRUE(s["ad"].is_null());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Ads, ConsentBannerInterstitialAndRewardedVideo) {
  TempDir dir;
  AppSession app(dir.path(), {"--ads", "on"});
  Step(app, 2);
  ASSERT_TRUE(State(app)["adConsent"].get<bool>());
  Cmd(app, {{"cmd", "press"}, {"name", "btn_consent_accept"}});
  Cmd(app, {{"cmd", "play"}, {"level", 3}});
  Step(app, 3);
  EXPECT_EQ(State(app)["banners"], Json::array({"banner"}));
  Cmd(app, {{"cmd", "load_file"}, {"path", kFixtures + "one_move_easy.txt"}, {"next", kFixtures + "two_moves_hard.txt"}});
  Cmd(app, {{"cmd", "tap"}, {"x", -1.2}, {"y", 2}});
  Cmd(app, {{"cmd", "tap"}, {"x", 0}, {"y", -2}});
  Step(app, 5.5);
  // The difficult stage opens with the support's alert over the board; play goes on when it has gone.
  for (int i = 0; i < 40 && !State(app)["support"].is_null(); ++i) Step(app, 0.25);
  Cmd(app, {{"cmd", "tap"}, {"x", -1.2}, {"y", 3}});
  Cmd(app, {{"cmd", "tap"}, {"x", -2}, {"y", -3.2}});
  Step(app, 3);
  Cmd(app, {{"cmd", "tap"}, {"x", 1.2}, {"y", -1}});
  Cmd(app, {{"cmd", "tap"}, {"x", 2}, {"y", -3.2}});
  Step(app, 6);
  Json s = State(app);
  ASSERT_TRUE(s["ad"].is_object()) << s.dump();
  EXPECT_EQ(s["ad"]["kind"], "interstitial");
  EXPECT_EQ(s["ad"]["placement"], "Level_Complete");
  EXPECT_EQ(s["panels"], Json::array());  // the win screen waits for the ad
  Step(app, 5);
  ASSERT_TRUE(State(app)["ad"]["closable"].get<bool>());
  Cmd(app, {{"cmd", "press"}, {"name", "btn_ad_close"}});
  Step(app, 1);
  s = State(app);
  EXPECT_TRUE(s["ad"].is_null());
  EXPECT_EQ(s["panels"], Json::array({"WinUI"}));

  Cmd(app, {{"cmd", "reward_video"}, {"placement", 6}});
  Step(app, 3);
  EXPECT_EQ(State(app)["ad"]["kind"], "rewarded_video");
  Step(app, 15);
  ASSERT_TRUE(State(app)["ad"]["rewardEarned"].get<bool>());
  Cmd(app, {{"cmd", "press"}, {"name", "btn_ad_close"}});
  Step(app, 1);
  Json answer = Cmd(app, {{"cmd", "reward_video"}, {"placement", 6}});
  EXPECT_EQ(answer["rewards"], 1);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
