// LumAdmob over the simulated network: consent first, staged loading, expiry and reload, banners, unit
// identifiers and paid-impression values.

#include <gtest/gtest.h>

#include "game/ads/lum_ads_event_listener.h"
#include "tests/ads/ads_test.h"

namespace {

using adstest::AdsTest;
using game::ActionShowAds;

using Adapter = AdsTest;

// Refusal must not leave a caller hanging: with no network started, showing an interstitial still
// runs the close callback once, inside the call, and asking for a load on a user action brings no
// ad.
TEST_F(Adapter, ConsentRefusedMeansTheNetworkNeverStarts) {
  game::AdsSettings s = adstest::SureSettings();
  s.consent_required = true;
  Build(adstest::kOpenConfig, s);
  Seconds(1);
  ASSERT_TRUE(network->consentFormShowing());
  EXPECT_FALSE(admob->canRequestAds);
  // The level behind the form does not lose seconds while the player reads it.
  const double underForm = engine::Time::time();
  Seconds(3);
  EXPECT_DOUBLE_EQ(engine::Time::time(), underForm);
  // Answering puts the time scale back within this call, which is why the next check runs no frame
  // first.
  network->AnswerConsent(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Seconds(5);
  EXPECT_FALSE(admob->Inited);
  EXPECT_FALSE(network->initialized());
  EXPECT_FALSE(ads->HaveReadyInterstitial());
  int closes = 0;
  ads->ShowInterstitial([&] { ++closes; }, ActionShowAds::Level_Complete);
  ads->RequestAdsOnUserAction();
  EXPECT_EQ(closes, 1);
  Seconds(3);
  EXPECT_FALSE(ads->HaveReadyInterstitial());
  // The fallback of 0 differs from the stored refusal, 2, so an answer that was not saved fails
  // here.
  EXPECT_EQ(store->GetInt(game::SimulatedAdNetwork::kConsentKey, 0), 2);
}

TEST_F(Adapter, ConsentGrantedStartsTheNetworkAndIsRemembered) {
  game::AdsSettings s = adstest::SureSettings();
  s.consent_required = true;
  Build(adstest::kOpenConfig, s);
  int consents = 0;
  // The event is static and outlives the world, while the handler refers to a local counter, so it
  // has to be unsubscribed before the test ends.
  auto h = game::LumAds::onTCFConsentSuccess.Subscribe([&] { ++consents; });
  Seconds(1);
  ASSERT_TRUE(network->consentFormShowing());
  network->AnswerConsent(true);
  Seconds(4);
  EXPECT_EQ(consents, 1);
  EXPECT_TRUE(admob->Inited);
  EXPECT_TRUE(ads->HaveReadyInterstitial());
  game::LumAds::onTCFConsentSuccess.Unsubscribe(h);
  // The next start asks nothing.
  engine::World::Instance().Clear();
  // Build leaves the store alone, so the new network finds the saved answer there. The member
  // pointers now refer to the new objects; those from the first Build went with the cleared world.
  Build(adstest::kOpenConfig, s);
  Seconds(1);
  EXPECT_FALSE(network->consentFormShowing());
  EXPECT_TRUE(admob->canRequestAds);
}

TEST_F(Adapter, StagedLoadingKeepsOneOfEachKind) {
  Build();
  Seconds(0.1);
  // Start() is not used because its four further seconds would run past this moment. The ads take
  // half a second to load once asked for, so none can be ready yet.
  Seconds(0.5);  // the network is starting
  EXPECT_FALSE(admob->HaveReadyInterstitial());
  Seconds(4);
  EXPECT_TRUE(admob->HaveReadyInterstitial());
  EXPECT_TRUE(admob->HaveReadyRewardVideo());
  EXPECT_TRUE(admob->HaveReadyAppOpen());
  EXPECT_TRUE(admob->HaveReadyRewardedInterstitial());
  EXPECT_TRUE(admob->isBannerLoaded);
  EXPECT_FALSE(admob->IsBannerShowing);
}

TEST_F(Adapter, AnHourOldInterstitialIsExpiredAndReplaced) {
  Build();
  Start();
  ASSERT_TRUE(admob->HaveReadyInterstitial());
  // This moves only the game clock, by 3660 s. No frame runs, so no reload can slip in between the
  // checks, and each expiry event below comes from the readiness check itself.
  clockOffsetSeconds = 61 * 60;
  EXPECT_FALSE(admob->HaveReadyInterstitial());
  EXPECT_EQ(capture.Count("Interstitial_Expired"), 1);
  EXPECT_FALSE(admob->HaveReadyRewardVideo());
  EXPECT_EQ(capture.Count("VideoReward_Expired"), 1);
  EXPECT_TRUE(admob->HaveReadyAppOpen());  // app-open ads do not expire here
  // Sent again at every check until a new one is loaded.
  admob->HaveReadyInterstitial();
  EXPECT_EQ(capture.Count("Interstitial_Expired"), 2);
  ads->RequestInterstitialOnUserAction();
  Seconds(1);
  EXPECT_TRUE(admob->HaveReadyInterstitial());
}

TEST_F(Adapter, ABannerAskedForBeforeItLoadedShowsOnLoad) {
  Build();
  Seconds(0.1);
  // That makes 6 + 21 frames, enough for the adapter to be initialised but less than the half
  // second a load takes.
  Seconds(0.35);  // initialised, nothing loaded yet
  ASSERT_TRUE(admob->Inited);
  // The request is remembered: nothing is visible yet, and the banner appears on loading without a
  // second call.
  admob->ShowBanner();
  EXPECT_FALSE(admob->IsBannerShowing);
  Seconds(1.5);
  EXPECT_TRUE(admob->IsBannerShowing);
  ASSERT_EQ(network->VisibleBanners().size(), 1u);
  Frames(2);
  EXPECT_EQ(game::LumAds::AdsSaveData().BannerCount, 1u);
  const auto* paid = capture.Last("paid_ad_impression_banner");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(paid, "action_show_ads"), "Banner_Impression");
  // A banner that stays up is paid again at each refresh.
  Seconds(61);
  EXPECT_EQ(game::LumAds::AdsSaveData().BannerCount, 2u);
  ads->HideBanner();
  EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(Adapter, TheBigBannerFollowsTheRemoteChoice) {
  Build(R"({"banner":{"level_show":0,"enable_collapsible":true}})");
  Start();
  // No fetch runs in this fixture, so the test reports its completion by hand. That call makes the
  // manager read the remote text again, and the two kinds of big banner swap according to
  // enable_collapsible.
  ads->OnFetchComplete(true);
  EXPECT_TRUE(admob->EnableCollapsibleBanner);
  EXPECT_FALSE(admob->EnableRectangleBanner);
  Seconds(2);
  ads->ShowBigBanner();
  EXPECT_TRUE(admob->IsCollapsibleBannerShowing);
  EXPECT_FALSE(admob->IsRectangleBannerShowing);
  remote->RemoteDict["ads_config"] = R"({"banner":{"level_show":0,"enable_collapsible":false}})";
  ads->OnFetchComplete(true);
  EXPECT_FALSE(admob->EnableCollapsibleBanner);
  EXPECT_TRUE(admob->EnableRectangleBanner);
}

TEST_F(Adapter, TestModeLoadsTheSampleUnits) {
  // Three identifiers compete here: the shipped one, the remote one and the sample one. Build
  // turns test mode on, so ID() gives the sample while the Android field still holds the shipped
  // text.
  game::AdsSettings s = adstest::SureSettings();
  s.interstitial.unit_id = "live-inter";
  Build(R"({"interstitial":{"main_ads_id":"remote-inter"}})", s);
  Start();
  EXPECT_EQ(admob->InterstitialID.ID(), game::SimulatedAdNetwork::SampleUnitId(game::AdFormat::Interstitial));
  EXPECT_EQ(admob->InterstitialID.Android, "live-inter");  // a desktop keeps the shipped unit
}

TEST_F(Adapter, EarlyLevelsLoadInterstitialsFromTheSubUnit) {
  // The platform override is static and would leak into later tests, hence the reset on the last
  // line.
  game::AdsUnit::SetPlatformForTests(game::AdsUnit::Platform::Android);
  Build(R"({"interstitial":{"on":true,"level_change_ads_id":10,"main_ads_id":"main","sub_ads_id":"sub"}})");
  // Build sets test mode, so it has to be cleared before Start runs the frames in which the units
  // are chosen.
  game->isTestMode = false;
  Start();
  EXPECT_EQ(admob->InterstitialID.ID(), "sub");
  // The saved level starts at 5, below level_change_ads_id 10, which gives the sub unit; 12 is
  // above it and gives the main one. The choice is made again when the config is applied, hence
  // the direct call below.
  game::GameManager::dataSave().level = 12;
  admob->OnRemoteConfigFetched(ads->ads_Config);
  EXPECT_EQ(admob->InterstitialID.ID(), "main");
  game::AdsUnit::ResetPlatformForTests();
}

TEST_F(Adapter, PaidValuesCarryMicrosSourceAndPlacement) {
  Build();
  Start();
  std::vector<game::LumAdsAdValue> paid;
  auto h = game::LumAdsEventListener::OnRewardVideoPaidAction.Subscribe(
      [&](const game::LumAdsAdValue& v) { paid.push_back(v); });
  ads->ShowRewardVideo([] {}, [] {}, ActionShowAds::Daily_Reward_Extra);
  Seconds(1.2);
  ASSERT_EQ(paid.size(), 1u);
  const game::LumAdsAdValue& v = paid[0];
  EXPECT_EQ(v.actionShowAds, ActionShowAds::Daily_Reward_Extra);
  EXPECT_EQ(v.Ad_Format, "rewarded");
  EXPECT_EQ(v.CurrencyCode, "USD");
  EXPECT_EQ(v.Precision, "ESTIMATED");
  EXPECT_GT(v.Valuemicros, 0);
  // The division is done in float and then widened. For 12345 micros that is the float nearest
  // 0.012345, which differs from the double of the same decimal, so an expectation computed in
  // double would fail.
  EXPECT_DOUBLE_EQ(v.Value, static_cast<double>(static_cast<float>(v.Valuemicros) / 1000000.0f));
  EXPECT_FALSE(v.Network.empty());
  EXPECT_EQ(v.mediationGroupName, "simulated_default");
  game::LumAdsEventListener::OnRewardVideoPaidAction.Unsubscribe(h);
}

TEST_F(Adapter, TheSameSeedGivesTheSameNetwork) {
  // Each run resets the fixture first, so both begin with the same level, clock offset and ad
  // statics, and only the seed could make them differ.
  auto run = [this](uint64_t seed) {
    ResetEngine();
    game::AdsSettings s = adstest::SureSettings();
    // With the usual fill rate of 1 the trace would be all Y and would say nothing about the seed.
    s.interstitial.fill_rate = 0.5;
    Build(adstest::kOpenConfig, s, seed);
    Start();
    std::string trace;
    for (int i = 0; i < 12; ++i) {
      admob->LoadInterstitial();  // drops the one held and asks again
      // Longer than the half-second latency, so each load has been answered before its letter is
      // written.
      Seconds(1.6);
      trace += admob->HaveReadyInterstitial() ? 'Y' : 'n';
    }
    return trace;
  };
  const std::string a = run(11), b = run(11);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find('n'), std::string::npos);  // about half the loads go unfilled
  EXPECT_NE(a.find('Y'), std::string::npos);
}

}  // namespace
