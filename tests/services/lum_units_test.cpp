// The bootstrap, the analytics and attribution units and the default events, on the service object the loading
// scene makes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/lum_ads_event_listener.h"
#include "game/services/file_checker.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_appsflyer.h"
#include "game/services/lum_default_event.h"
#include "game/services/lum_game.h"
#include "game/services/lum_services.h"
#include "game/services/uv_anim.h"
#include "tests/services/analytics_capture.h"
#include "tests/services/service_test.h"

namespace {

using game::LumGame;
using servicestest::AnalyticsCapture;
using servicestest::TestAnalytics;

/// A unit that notes when it is initialised.
class NoteUnit : public game::BaseLUMUnit {
 public:
  // Name and mode form one entry, such as "a:test". The name is read at this moment, so it has to
  // be set before the bootstrap initialises the unit.
  void Init(bool test) override { Order().push_back(name + (test ? ":test" : ":release")); }
  // A function-local static gives the NoteUnits and the OtherUnits derived from them one common
  // list, which makes the order across units visible. It outlives a test, so ResetEngine has to
  // empty it.
  static std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
  }
  std::string name;
};
class OtherUnit : public NoteUnit {};

class UnitsTest : public servicestest::ServiceTest {
 protected:
  // The base call comes first because it replaces `store`; pointers handed out before it would
  // refer to the store it destroys. The firebaseInitialized flag is static and would carry over
  // from a test whose bootstrap succeeded.
  void ResetEngine() override {
    ServiceTest::ResetEngine();
    NoteUnit::Order().clear();
    TestAnalytics().Clear();
    game::LumAnalytics::firebaseInitialized = false;
    game::LumDefaultEvent::SetStore(store.get());
    game::LumAnalytics::SetStore(store.get());
  }
  // The event and analytics classes were given a plain pointer to a store that the fixture owns,
  // so it is withdrawn here before the fixture and its store are destroyed.
  void TearDown() override {
    ServiceTest::TearDown();
    game::LumDefaultEvent::SetStore(nullptr);
    game::LumAnalytics::SetStore(nullptr);
    TestAnalytics().Remove();
  }
  /// The game's service object; the analytics unit keeps the test's in-memory service.
  engine::GameObject* Services(bool test = true) {
    // The settings go in before the object is made, so a test has to change `settings` before it
    // calls this method.
    LumGame::SetSettingsForTests(settings);
    engine::GameObject* object = game::LumServices::Create(test);
    // The dependency check answers a frame after the start, so without these frames the units
    // would not be initialised yet when the test goes on.
    Frames(2);
    return object;
  }
  // The format stays BANNER even when interstitial or video events are raised with this value, so
  // the tests show that the event raised, and not this text, picks the counter and the
  // impression's name.
  static game::LumAdsAdValue Ad(double value) {
    game::LumAdsAdValue a;
    a.Value = value;
    a.Network = "SimNet";
    a.Ad_Format = "BANNER";
    a.CurrencyCode = "USD";
    a.actionShowAds = game::ActionShowAds::Level_Complete;
    return a;
  }

  game::ServiceSettings settings;
};

TEST_F(UnitsTest, EveryUnitIsInitialisedOnceInOrderWithTheTestFlagAfterTheCheck) {
  engine::GameObject* object = engine::GameObject::Create("LumGame");
  auto* bootstrap = object->AddComponent<LumGame>();
  bootstrap->isTestMode = true;
  auto* a = object->AddComponent<NoteUnit>();
  auto* b = object->AddComponent<OtherUnit>();
  auto* c = object->AddComponent<NoteUnit>();
  // Naming the units after AddComponent is early enough, since Init runs only once the check has
  // answered, in the frames further down.
  a->name = "a";
  b->name = "b";
  c->name = "c";
  bootstrap->units = {a, b, c};
  EXPECT_TRUE(NoteUnit::Order().empty());  // the check answers in the next frame
  Frames(3);
  EXPECT_EQ(NoteUnit::Order(), (std::vector<std::string>{"a:test", "b:test", "c:test"}));
  EXPECT_TRUE(LumGame::haveDependencies);
  EXPECT_TRUE(object->survivesSceneLoad());
  // The exact type, the first of two.
  EXPECT_EQ(LumGame::Get<NoteUnit>(), a);
  EXPECT_EQ(LumGame::Get<OtherUnit>(), b);
  EXPECT_EQ(LumGame::Get<game::LumAppsflyer>(), nullptr);
}

TEST_F(UnitsTest, UnusableSettingsLeaveAnalyticsIdleButInitialiseEveryUnit) {
  settings.analytics_collector_url = "collector.example";
  enginetest::LogCapture log;
  Services();
  EXPECT_FALSE(LumGame::haveDependencies);
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: analytics_collector_url"));
  EXPECT_FALSE(game::LumAnalytics::firebaseInitialized);
  // The level event and the plain event depend on firebaseInitialized and leave nothing in the
  // capture while it is false, whereas the resource event does not. That is why level_start counts
  // 0 and resource_earn 1.
  game::LumAnalytics::LogEventLevelStart(3, "");
  game::LumAnalytics::LogEvent(game::EventName::Rating);
  game::LumAnalytics::TrackResourceEarn(3, "", "COIN", "5", "10", "WinUI", "Claim", "");  // sent even so
  EXPECT_EQ(TestAnalytics().Count("level_start"), 0);
  EXPECT_EQ(TestAnalytics().Count("Rating"), 0);
  EXPECT_EQ(TestAnalytics().Count("resource_earn"), 1);
}

TEST_F(UnitsTest, TheServiceObjectHoldsEveryUnitTheGameCalls) {
  Services();
  EXPECT_NE(LumGame::Get<game::LumRemoteConfig>(), nullptr);
  EXPECT_NE(LumGame::Get<game::LumAnalytics>(), nullptr);
  EXPECT_NE(LumGame::Get<game::LumAppsflyer>(), nullptr);
  EXPECT_NE(LumGame::Get<game::FileChecker>(), nullptr);
  EXPECT_TRUE(game::LumAnalytics::firebaseInitialized);
  EXPECT_EQ(game::LumServices::Create(), LumGame::Instance()->gameObject());  // made once
}

TEST_F(UnitsTest, LevelEventsCarryTheirNamesAndParameters) {
  Services();
  game::LumAnalytics::LogEventLevelStart(4, "");
  game::LumAnalytics::LogEventLevelEnd(4, "", true, "");
  game::LumAnalytics::LogEventLevelEnd(4, "", false, "Replay_MoveOut");
  game::LumAnalytics::TrackPaidAdEvent(0.25, "banner", 4, "SimNet", "Level_Complete");
  game::LumAnalytics::LogEventIAP("1.99", "USD", 4, "com.game.pack");
  const auto* start = TestAnalytics().Last("level_start");
  ASSERT_NE(start, nullptr);
  // Parameters are compared as text: the int 4 arrives as "4", a bool as "True" or "False" with a
  // capital, and 0.25 without padding zeros.
  EXPECT_EQ(AnalyticsCapture::Param(start, "level"), "4");
  EXPECT_EQ(start->session, game::LumAnalytics::Session());
  const auto ends = TestAnalytics().service->Named("level_end");
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(AnalyticsCapture::Param(ends[0], "success"), "True");
  EXPECT_EQ(AnalyticsCapture::Param(ends[0], "reason"), "");
  EXPECT_EQ(AnalyticsCapture::Param(ends[1], "success"), "False");
  EXPECT_EQ(AnalyticsCapture::Param(ends[1], "reason"), "Replay_MoveOut");
  const auto* ad = TestAnalytics().Last("ad_revenue_sdk");
  EXPECT_EQ(AnalyticsCapture::Param(ad, "value"), "0.25");
  // TrackPaidAdEvent was given no currency, so the USD found here is filled in on its side and not
  // by the caller.
  EXPECT_EQ(AnalyticsCapture::Param(ad, "currency"), "USD");
  EXPECT_EQ(AnalyticsCapture::Param(ad, "placement"), "Level_Complete");
  EXPECT_EQ(AnalyticsCapture::Param(TestAnalytics().Last("iap_sdk"), "product_id"), "com.game.pack");
  game::LumAnalytics::LogEvent(game::EventName::Purchase_Fail,
                               {game::Param(game::ParaName::ID, "p1"), game::Param(game::ParaName::Reason, "UserCancelled")});
  const auto* fail = TestAnalytics().Last("Purchase_Fail");
  EXPECT_EQ(AnalyticsCapture::Param(fail, "ID"), "p1");
  EXPECT_EQ(AnalyticsCapture::Param(fail, "Reason"), "UserCancelled");
}

TEST_F(UnitsTest, AppStartsAreCounted) {
  Services();
  EXPECT_EQ(store->GetInt("OpenGameCount"), 1);
  // Clearing the world drops the service object, so the next Services() builds a new one while
  // `store` is kept. This stands for a second start of the app with its saved values.
  engine::World::Instance().Clear();
  Services();
  EXPECT_EQ(store->GetInt("OpenGameCount"), 2);
  EXPECT_TRUE(game::LumDefaultEvent::FirstStartTimedEvents().empty());
}

TEST_F(UnitsTest, PaidImpressionsReportRevenueCountAndSendTheirMilestonesOnce) {
  Services();
  // Six impressions go one past the milestone: Banner_5 is sent at the fifth and not again at the
  // sixth. The revenue is 6 x 0.01 = 0.06, compared with a tolerance because 0.01 has no exact
  // binary form.
  for (int i = 0; i < 6; ++i) game::LumAdsEventListener::OnBannerPaidAction.Raise(Ad(0.01));
  EXPECT_EQ(TestAnalytics().Count("paid_ad_impression_banner"), 6);
  EXPECT_EQ(TestAnalytics().Count("Banner_5"), 1);
  EXPECT_EQ(game::LumDefaultEvent::AdsSaveData().BannerCount, 6u);
  EXPECT_NEAR(game::LumDefaultEvent::AdsSaveData().BannerRevenue, 0.06, 1e-9);
  const auto* paid = TestAnalytics().Last("paid_ad_impression_banner");
  EXPECT_EQ(AnalyticsCapture::Param(paid, "ad_source"), "SimNet");
  EXPECT_EQ(AnalyticsCapture::Param(paid, "action_show_ads"), "Level_Complete");
  EXPECT_EQ(AnalyticsCapture::Param(TestAnalytics().Last("ad_revenue_sdk"), "ad_format"), "banner");

  // Interstitials and rewarded interstitials share one counter. Three of the first and one of the
  // second make 4, too few for Interstitial_5; one more makes 5 and sends it, while Interstitial_4
  // stays at one.
  for (int i = 0; i < 3; ++i) game::LumAdsEventListener::OnInterstitialPaidAction.Raise(Ad(0.1));
  game::LumAdsEventListener::OnRewardedInterstitialPaidAction.Raise(Ad(0.1));
  EXPECT_EQ(TestAnalytics().Count("Interstitial_5"), 0);
  game::LumAdsEventListener::OnRewardedInterstitialPaidAction.Raise(Ad(0.1));
  EXPECT_EQ(TestAnalytics().Count("Interstitial_4"), 1);
  EXPECT_EQ(TestAnalytics().Count("Interstitial_5"), 1);
  game::LumAdsEventListener::OnRewardVideoPaidAction.Raise(Ad(0.2));  // no rewarded milestone exists
  EXPECT_EQ(TestAnalytics().Count("paid_ad_impression_video"), 1);
  // The counters are written when the app goes to the background.
  engine::World::Instance().BroadcastApplicationPause(true);
  EXPECT_NE(store->GetString("AdsSaveData").find("\"BannerCount\":6"), std::string::npos);
}

TEST_F(UnitsTest, AttributionStartsOnlyOnceInitialisedAndConsentedAndSendsWhatWaited) {
  settings.attribution_dev_key = "dev-key";
  settings.attribution_app_id = "app.id";
  Services();
  auto* af = LumGame::Get<game::LumAppsflyer>();
  ASSERT_NE(af, nullptr);
  EXPECT_TRUE(af->initSuccess);
  EXPECT_FALSE(af->started());
  // Logged between initialising and starting, this event is held back and not lost: the consent
  // raised next starts the unit, which then sends it.
  af->LogEventLevelAchieved(3);
  EXPECT_EQ(TestAnalytics().Count("af_level_achieved"), 0);
  game::LumAppsflyer::onTCFConsentSuccess().Raise();
  EXPECT_TRUE(af->started());
  const auto* achieved = TestAnalytics().Last("af_level_achieved");
  ASSERT_NE(achieved, nullptr);
  EXPECT_EQ(achieved->service, "attribution");
  EXPECT_EQ(AnalyticsCapture::Param(achieved, "af_level"), "3");

  af->LogEvent(game::EventName::af_purchase,
               {game::Param(game::ParaName::currency, "EUR"), game::Param(game::ParaName::Revenue, 2.5)});
  const auto* purchase = TestAnalytics().Last("af_purchase");
  EXPECT_EQ(AnalyticsCapture::Param(purchase, "af_revenue"), "2.5");
  EXPECT_EQ(AnalyticsCapture::Param(purchase, "currency"), "");  // sets the code, is not a value
  EXPECT_EQ(af->currencyCode(), "USD");
}

TEST_F(UnitsTest, WithoutAnAccountKeyAttributionNeverStarts) {
  Services();
  auto* af = LumGame::Get<game::LumAppsflyer>();
  // Consent is given here too, so the missing key alone keeps the unit from starting; `settings`
  // is left with its default values.
  game::LumAppsflyer::onTCFConsentSuccess().Raise();
  EXPECT_FALSE(af->initSuccess);
  EXPECT_FALSE(af->started());
}

TEST(FileCheckerText, NamesWhatIsMissing) {
  struct Case {
    bool referrer, signature;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{true, true, "Missing SDK Signature and Install Referrer"},
                                         {true, false, "Missing Install Referrer"},
                                         {false, true, "Missing SDK Signature"},
                                         {false, false, ""}}) {
    game::LumToolData data;
    data.isMissInstallReferer = c.referrer;
    data.isMissSDKSignature = c.signature;
    EXPECT_EQ(game::FileChecker::WarningText(data), c.text);
  }
}

TEST(UVAnimOffset, WrapsAtTen) {
  EXPECT_FLOAT_EQ(game::UVAnim::Advance(0, 2, 1), 2);
  // Passing a limit jumps to the opposite limit and drops the excess: 9.5 + 1 = 10.5 becomes -10,
  // not -9.5, and -9.5 - 1 = -10.5 becomes 10.
  EXPECT_FLOAT_EQ(game::UVAnim::Advance(9.5f, 1, 1), -10);
  EXPECT_FLOAT_EQ(game::UVAnim::Advance(-9.5f, -1, 1), 10);
}

}  // namespace
