// Purchases through the binary: a bot buys through the purchase sheet's buttons, and a game SIGKILLed between the
// payment and the grant is granted once at the next start and never again after that.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;

engine::Json State(AppSession& app) { return app.Send(R"({"cmd":"state"})")["state"]; }

// Past the loading screen, with the store ready.
void Boot(AppSession& app) {
  ASSERT_TRUE(app.Send(R"({"cmd":"step","seconds":4})")["ok"].get<bool>());
}

bool HasButton(AppSession& app, const std::string& name) {
  engine::Json a = app.Send(R"({"cmd":"buttons"})");
  for (const auto& b : a["names"])
    if (b.get<std::string>() == name) return true;
  return false;
}

TEST(PurchasesE2E, BotBuysThroughTheSheetAndAKillBeforeTheGrantIsGrantedOnceAfterRestart) {
  TempDir dir;
  {
    AppSession app(dir.path());
    Boot(app);
    ASSERT_TRUE(app.Send(R"({"cmd":"store","outcome":"ask"})")["ok"].get<bool>());
    // Cancelled on the sheet: nothing.
    ASSERT_TRUE(app.Send(R"({"cmd":"purchase","product":"magic_ticket_10"})")["ok"].get<bool>());
    app.Send(R"({"cmd":"step","frames":2})");
    ASSERT_TRUE(State(app)["purchaseSheet"].is_object());
    EXPECT_EQ(State(app)["purchaseSheet"]["price"], "$0.99");
    ASSERT_TRUE(HasButton(app, "btn_iap_cancel"));
    ASSERT_TRUE(app.Send(R"({"cmd":"press","name":"btn_iap_cancel"})")["ok"].get<bool>());
    app.Send(R"({"cmd":"step","seconds":1})");
    EXPECT_TRUE(State(app)["purchaseSheet"].is_null());
    EXPECT_EQ(State(app)["wallet"]["magic"], 0);
    // Bought on the sheet, and the game killed before the store hands the payment over.
    ASSERT_TRUE(app.Send(R"({"cmd":"purchase","product":"starter_pack"})")["ok"].get<bool>());
    app.Send(R"({"cmd":"step","frames":2})");
    ASSERT_TRUE(HasButton(app, "btn_iap_buy"));
    ASSERT_TRUE(app.Send(R"({"cmd":"press","name":"btn_iap_buy"})")["ok"].get<bool>());
    engine::Json store = app.Send(R"({"cmd":"store"})");
    ASSERT_EQ(store["unfinished"].size(), 1u);
    EXPECT_EQ(State(app)["wallet"]["coin"], 0);
  }  // SIGKILL
  for (int run = 0; run < 2; ++run) {
    AppSession app(dir.path());
    Boot(app);
    const engine::Json s = State(app);
    EXPECT_EQ(s["wallet"]["coin"], 1000) << "run " << run;
    EXPECT_EQ(s["wallet"]["magic"], 20) << "run " << run;
    EXPECT_EQ(s["wallet"]["silver"], 10) << "run " << run;
    EXPECT_TRUE(app.Send(R"({"cmd":"store"})")["unfinished"].empty());
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(PurchasesE2E, VipPassBoughtByTheBotRemovesAdsAndSurvivesARestart) {
  TempDir dir;
  {
    AppSession app(dir.path(), {"--ads", "on"});
    Boot(app);
    EXPECT_FALSE(State(app)["noAds"].get<bool>());
    ASSERT_TRUE(app.Send(R"({"cmd":"store","outcome":"success"})")["ok"].get<bool>());
    ASSERT_TRUE(app.Send(R"({"cmd":"purchase","product":"vip_7_days"})")["ok"].get<bool>());
    app.Send(R"({"cmd":"step","seconds":1})");
    const engine::Json s = State(app);
    EXPECT_TRUE(s["noAds"].get<bool>());
    ASSERT_EQ(s["vip"].size(), 1u);
    EXPECT_EQ(s["vip"][0]["kind"], "VIP7");
    EXPECT_EQ(s["vip"][0]["remainDay"], 7);
    EXPECT_TRUE(s["banners"].empty());
    EXPECT_EQ(app.Quit(), 0);
  }
  AppSession app(dir.path(), {"--ads", "on"});
  Boot(app);
  EXPECT_TRUE(State(app)["noAds"].get<bool>());
  EXPECT_EQ(State(app)["vip"].size(), 1u);
  // Bad commands are refused with a reason, never a crash.
  EXPECT_FALSE(app.Send(R"({"cmd":"purchase","product":"diamonds"})")["ok"].get<bool>());
  EXPECT_FALSE(app.Send(R"({"cmd":"store","outcome":"free"})")["ok"].get<bool>());
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
