// LumAds: the placements' callback paths, the gates, the one-second cover, app-open after time away and the saved
// counters, on the virtual clock with a seeded simulated network.

#include <gtest/gtest.h>

#include "game/ads/lum_ads_event_listener.h"
#include "game/profile/reward_button_status.h"
#include "tests/ads/ads_test.h"

namespace {

using adstest::AdsTest;
using game::ActionShowAds;

// Counts callbacks. The returned functions hold a pointer to this object, so it must stay in place
// for as long as an ad may still call back. For rewarded videos the close counter stands for the
// reward callback.
struct Calls {
  int close = 0, noAds = 0;
  std::function<void()> Close() {
    return [this] { ++close; };
  }
  std::function<void()> NoAds() {
    return [this] { ++noAds; };
  }
};

using Placements = AdsTest;

TEST_F(Placements, AnInterstitialShowsBehindTheCoverAndClosesOnce) {
  Build();
  Start();
  ASSERT_TRUE(ads->HaveReadyInterstitial());
  Calls c;
  ads->ShowInterstitial(c.Close(), ActionShowAds::Level_Complete);
  EXPECT_TRUE(ads->loadingVisible());
  Seconds(0.5);
  EXPECT_FALSE(network->showing().has_value());  // still the one-second cover
  // Together with the half second before, 66 frames have passed, just beyond the 60 of the cover.
  Seconds(0.6);
  ASSERT_TRUE(network->showing().has_value());
  EXPECT_EQ(network->showing()->placement, "Level_Complete");
  EXPECT_EQ(network->showing()->format, game::AdFormat::Interstitial);
  EXPECT_FALSE(network->CloseShowing());  // the close button is not there yet
  Seconds(5.1);
  // Being closable is not being closed: the caller's flow waits until the ad is really dismissed.
  EXPECT_EQ(c.close, 0);
  EXPECT_TRUE(network->CloseShowing());
  Frames(2);
  EXPECT_EQ(c.close, 1);
  EXPECT_FALSE(ads->loadingVisible());
  // Paid once, counted, reported.
  EXPECT_EQ(game::LumAds::AdsSaveData().InterstitialCount, 1u);
  EXPECT_GT(game::LumAds::AdsSaveData().InterstitialRevenue, 0);
  EXPECT_EQ(capture.Count("paid_ad_impression_interstitial"), 1);
  EXPECT_EQ(capture.Count("Interstitial_1"), 1);
  const auto* paid = capture.Last("paid_ad_impression_interstitial");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(paid, "action_show_ads"), "Level_Complete");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(paid, "ad_format"), "inter");
  // The next one loads a second after the close.
  EXPECT_FALSE(ads->HaveReadyInterstitial());
  // One second of waiting plus half a second of loading makes 1.5 s; the rest is margin.
  Seconds(2.5);
  EXPECT_TRUE(ads->HaveReadyInterstitial());
}

// A refused interstitial must run the close callback inside the call, or the level flow that waits
// for it would stop. The table also separates the two kinds of refusal: a gate (level 5 under 8,
// ads removed) asks for no load, while a missing ad does.
TEST_F(Placements, NotShownPathsCallTheCallerAtOnce) {
  struct Case {
    const char* name;
    const char* config;
    int level;
    bool removed;
    double fill;
    bool expectShown;
    bool expectLoadAsked;
  } cases[] = {
      {"shown", adstest::kOpenConfig, 5, false, 1, true, false},
      {"level too low", R"({"interstitial":{"level_start":8}})", 5, false, 1, false, false},
      {"ads removed", adstest::kOpenConfig, 5, true, 1, false, false},
      {"no fill", adstest::kOpenConfig, 5, false, 0, false, true},
  };
  for (const Case& k : cases) {
    // The fixture is set up once per test, not once per row, so each row clears the saved record
    // and the statics itself.
    ResetEngine();
    game::AdsSettings s = adstest::SureSettings();
    s.interstitial.fill_rate = k.fill;
    Build(k.config, s);
    // The record is changed before Start so that the staged loading already sees this level and
    // removal state.
    game::GameManager::dataSave().level = k.level;
    game::GameManager::dataSave().isNoAds = k.removed;
    Start();
    Calls c;
    // A load still under way would make the flag true beforehand, and the check after the show
    // could not tell who asked for it. With a fill rate of 0 the earlier load has already failed
    // by now.
    ASSERT_FALSE(admob->isLoadingInterstitial) << k.name;
    ads->ShowInterstitial(c.Close(), ActionShowAds::Level_Complete);
    // Where no adapter had one ready, every adapter is asked to load one.
    EXPECT_EQ(admob->isLoadingInterstitial, k.expectLoadAsked) << k.name;
    if (k.expectShown) {
      EXPECT_EQ(c.close, 0) << k.name;
      Seconds(1.1);
      EXPECT_TRUE(network->showing().has_value()) << k.name;
    } else {
      EXPECT_EQ(c.close, 1) << k.name;  // at once
      EXPECT_FALSE(ads->loadingVisible()) << k.name;
      Seconds(1.1);
      EXPECT_FALSE(network->showing().has_value()) << k.name;
    }
  }
}

TEST_F(Placements, TheIntervalHoldsASecondInterstitialBack) {
  Build(R"({"interstitial":{"level_start":0,"capping_time":30}})");
  Start();
  Calls first;
  ads->ShowInterstitial(first.Close(), ActionShowAds::Level_Complete);
  // One second of cover and 5.2 s of ad, enough for the close button to be accepted.
  Seconds(6.2);
  ASSERT_TRUE(network->CloseShowing());
  Frames(2);
  ASSERT_EQ(first.close, 1);
  Seconds(3);  // about 10 s after the first started
  // An ad is ready, so the refusal that follows can only come from the interval.
  ASSERT_TRUE(ads->HaveReadyInterstitial());
  Calls second;
  ads->ShowInterstitial(second.Close(), ActionShowAds::Level_Complete);
  EXPECT_EQ(second.close, 1);
  EXPECT_FALSE(ads->loadingVisible());
  // The interval is measured on the game clock, so the offset takes the gap from about 10 s to
  // about 40 s, over the limit of 30, without running a frame.
  clockOffsetSeconds = 30;  // past the interval
  Calls third;
  ads->ShowInterstitial(third.Close(), ActionShowAds::Level_Complete);
  EXPECT_EQ(third.close, 0);
  EXPECT_TRUE(ads->loadingVisible());
}

TEST_F(Placements, AnAdLostDuringTheCoverStillClosesTheCallersFlow) {
  game::AdsSettings s = adstest::SureSettings();
  s.network_expiry_seconds = 3.5;  // the network drops the ad while the cover is up
  Build(adstest::kOpenConfig, s);
  // Stepping one frame at a time finds the moment of loading to within a frame, which matters
  // because the expiry below is timed from it. The limit of 600 frames, ten seconds, turns a load
  // that never comes into a failed check instead of an endless loop.
  int frames = 0;
  while (!ads->HaveReadyInterstitial() && frames++ < 600) Frames(1);
  // The ad is 3 s old when shown and would be 4 s old when the cover ends, but the network drops
  // it at 3.5 s. Readiness at the time of the call therefore does not guarantee a show.
  Seconds(3.0);  // half a second before the network drops it
  ASSERT_TRUE(ads->HaveReadyInterstitial());
  Calls c;
  ads->ShowInterstitial(c.Close(), ActionShowAds::Level_Complete);
  Seconds(1.2);
  EXPECT_EQ(c.close, 1);
  EXPECT_FALSE(ads->loadingVisible());
  EXPECT_FALSE(network->showing().has_value());
}

TEST_F(Placements, ASecondShowDuringTheCoverIsRefusedAndTheFirstGoesOn) {
  Build();
  Start();
  Calls a, b;
  ads->ShowInterstitial(a.Close(), ActionShowAds::Level_Complete);
  // The refusal reaches the second caller through its own no-ads callback within this call, and
  // the interstitial waiting behind the cover is left untouched.
  ads->ShowRewardVideo(b.Close(), b.NoAds(), ActionShowAds::Booster_Hammer);
  EXPECT_EQ(b.noAds, 1);
  Seconds(1.1);
  ASSERT_TRUE(network->showing().has_value());
  EXPECT_EQ(network->showing()->format, game::AdFormat::Interstitial);
}

TEST_F(Placements, ARewardedVideoPaysOnlyWhenPlayedOut) {
  Build();
  Start();
  ASSERT_TRUE(ads->HaveReadyRewardVideo());
  Calls early;
  ads->ShowRewardVideo(early.Close(), early.NoAds(), ActionShowAds::Booster_Hammer);
  Seconds(1.1);
  ASSERT_TRUE(network->showing().has_value());
  EXPECT_EQ(network->showing()->placement, "Booster_Hammer");
  Seconds(3.1);  // past the close button's delay, before the end
  ASSERT_TRUE(network->CloseShowing());
  Frames(3);
  // Leaving early runs neither callback: the reward was not earned, and a video was available.
  EXPECT_EQ(early.close, 0);
  EXPECT_EQ(early.noAds, 0);
  EXPECT_FALSE(ads->loadingVisible());  // the cover goes with the ad
  Seconds(3);
  ASSERT_TRUE(ads->HaveReadyRewardVideo());
  Calls full;
  ads->ShowRewardVideo(full.Close(), full.NoAds(), ActionShowAds::Out_Of_Move);
  // One second of cover, then the video's whole length, so this close earns the reward.
  Seconds(1.1 + 15.1);
  ASSERT_TRUE(network->CloseShowing());
  Frames(3);
  EXPECT_EQ(full.close, 1);
  EXPECT_EQ(full.noAds, 0);
  // Payment follows the impression, not the reward, so the abandoned video counts too.
  EXPECT_EQ(game::LumAds::AdsSaveData().RewardedVideoCount, 2u);  // both impressions were paid
}

TEST_F(Placements, TheGameClockStandsStillUnderAFullScreenAd) {
  // A level's timer and bombs run on game time: an ad shown mid-level must not eat the player's seconds.
  Build();
  Start();
  ASSERT_TRUE(ads->HaveReadyAppOpen());
  Calls c;
  ads->ShowAppOpen(c.Close(), c.NoAds(), ActionShowAds::BackToGame);
  // Two frames are enough: shown this way, the app-open ad does not wait for the one-second cover.
  Frames(2);
  ASSERT_TRUE(network->showing().has_value());
  const double under = engine::Time::time();
  // Frames and unscaled time go on while scaled time stands still. The fixture's game clock
  // follows unscaled time, so intervals keep running under an ad.
  Seconds(8);
  EXPECT_DOUBLE_EQ(engine::Time::time(), under);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(network->CloseShowing());
  // The scale is back as soon as the close is accepted, before another frame runs.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Seconds(2);
  // The tolerance of 0.05 s is three frames at 60 per second.
  EXPECT_NEAR(engine::Time::time(), under + 2.0, 0.05);
  EXPECT_EQ(c.close, 1);
}

TEST_F(Placements, RewardedVideosIgnoreAdRemovalButNotMissingVideos) {
  game::AdsSettings s = adstest::SureSettings();
  s.rewarded_video.fill_rate = 0;
  Build(adstest::kOpenConfig, s);
  game::GameManager::dataSave().isAdsPack = true;
  Start();
  Calls c;
  ads->ShowRewardVideo(c.Close(), c.NoAds(), ActionShowAds::Shop_Free_Coin);
  // The missing video goes to the no-ads callback at once, and the reward callback stays silent,
  // so nothing is given away.
  EXPECT_EQ(c.noAds, 1);
  EXPECT_EQ(c.close, 0);
  // No onNoAds given: nothing to call, nothing breaks.
  ads->ShowRewardVideo(c.Close(), nullptr, ActionShowAds::Shop_Free_Coin);
  EXPECT_EQ(c.noAds, 1);
}

TEST_F(Placements, AVipNeverSeesInterstitialsButGetsVideos) {
  Build();
  game::VipInfo vip;
  vip.viptype = game::VipType::VIP7;
  vip.timeStart = game::GameManager::Now().Ticks();
  vip.timeEnd = game::GameManager::Now().AddSeconds(7 * 86400).Ticks();
  // The entry covers seven days from now and is added before Start, because the banner is decided
  // during the staged loading.
  game::GameManager::dataSave().listVipInfo.push_back(vip);
  EXPECT_TRUE(game::LumAds::IsRemoveAds());
  Start();
  Calls inter, video;
  ads->ShowInterstitial(inter.Close(), ActionShowAds::Level_Complete);
  EXPECT_EQ(inter.close, 1);
  EXPECT_TRUE(ads->HaveReadyRewardVideo());
  EXPECT_FALSE(admob->HaveReadyBanner());  // the banner is not even made
}

TEST_F(Placements, AppOpenAfterTimeAwayOnly) {
  Build();
  Start();
  ASSERT_TRUE(ads->HaveReadyAppOpen());
  // Back after 5 s: too soon.
  ads->OnApplicationFocus(false);
  Seconds(5);
  ads->OnApplicationFocus(true);
  Seconds(1.3);
  EXPECT_FALSE(network->showing().has_value());
  // Back after 12 s: the app-open ad.
  ads->OnApplicationFocus(false);
  Seconds(12);
  ads->OnApplicationFocus(true);
  Seconds(1.2);
  ASSERT_TRUE(network->showing().has_value());
  EXPECT_EQ(network->showing()->format, game::AdFormat::AppOpen);
  EXPECT_EQ(network->showing()->placement, "BackToGame");
  Seconds(4.1);
  ASSERT_TRUE(network->CloseShowing());
  Frames(2);
  EXPECT_FALSE(ads->loadingVisible());
  // A purchase dialog (or our own ad) locks the next return.
  Seconds(3);
  // The lock covers a single return, which clears it. Twenty seconds away is well past the limit
  // of 10, so only the lock can explain that no ad follows.
  ads->LockAppOpenAds = true;
  ads->OnApplicationFocus(false);
  Seconds(20);
  ads->OnApplicationFocus(true);
  EXPECT_FALSE(ads->LockAppOpenAds);
  Seconds(1.3);
  EXPECT_FALSE(network->showing().has_value());
}

TEST_F(Placements, CountersReachTheStoreWhenTheAppGoesAway) {
  Build();
  Start();
  Calls c;
  ads->ShowInterstitial(c.Close(), ActionShowAds::Level_Complete);
  Seconds(1.2);
  Seconds(5);
  ASSERT_TRUE(network->CloseShowing());
  Frames(2);
  // Until the app loses focus the new count lives in memory only. The store may hold no text or an
  // older one, and either is accepted.
  EXPECT_TRUE(store->GetString("AdsSaveData").empty() ||
              store->GetString("AdsSaveData").find("\"InterstitialCount\":1") == std::string::npos);
  ads->OnApplicationFocus(false);
  EXPECT_NE(store->GetString("AdsSaveData").find("\"InterstitialCount\":1"), std::string::npos);
  // A fresh run reads them back; a damaged text starts from zero and is kept aside.
  game::LumAds::SetStore(store.get());
  // Setting the store again makes the counters be read from its text, as on a new start, so this
  // value has made the whole round trip.
  EXPECT_EQ(game::LumAds::AdsSaveData().InterstitialCount, 1u);
  store->SetString("AdsSaveData", "{broken");
  game::LumAds::SetStore(store.get());
  EXPECT_EQ(game::LumAds::AdsSaveData().InterstitialCount, 0u);
  EXPECT_EQ(store->GetString("AdsSaveData_Unreadable"), "{broken");
}

TEST_F(Placements, TheRewardButtonsHearTheManager) {
  Build();
  Seconds(0.1);
  // The first pair of parentheses fetches the installed query and the second calls it.
  EXPECT_FALSE(game::RewardButtonStatus::IsRewardVideoReady()());
  int loaded = 0;
  // Subscribed before the half-second load can finish, so the single loaded event is not missed.
  auto h = game::RewardButtonStatus::OnRewardVideoLoaded.Subscribe([&] { ++loaded; });
  Seconds(4);
  EXPECT_TRUE(game::RewardButtonStatus::IsRewardVideoReady()());
  EXPECT_EQ(loaded, 1);
  game::RewardButtonStatus::OnRewardVideoLoaded.Unsubscribe(h);
}

TEST_F(Placements, AdsOffStartsNothing) {
  game::AdsSettings s = adstest::SureSettings();
  s.enabled = false;
  Build(adstest::kOpenConfig, s);
  // Start also asserts that the game became initialised, so switched-off ads must not hold up the
  // rest of the start.
  Start();
  EXPECT_FALSE(admob->Inited);
  EXPECT_FALSE(network->initialized());
  Calls c;
  ads->ShowInterstitial(c.Close(), ActionShowAds::Level_Complete);
  EXPECT_EQ(c.close, 1);
}

}  // namespace
