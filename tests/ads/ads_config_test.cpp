// The ad configuration records, the network order, unit identifiers, the banner height conversion and the ad
// settings file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json/json.h"
#include "game/ads/ads_config.h"
#include "game/ads/ads_settings.h"
#include "game/ads/ads_unit.h"
#include "game/ads/banner_area.h"
#include "tests/ads/ads_test.h"

namespace {

using game::Ads_Config;

// The same key appears in several blocks with different values, for example capping_time with 30,
// 20, 60 and 7, so a value taken from the wrong block does not match.
TEST(AdsConfig, ReadsEveryFieldByName) {
  const char* text = R"({"id":3,"interstitial":{"level_start":4,"capping_time":30,"main_ads_id":"m","sub_ads_id":"s",
    "on":true,"level_change_ads_id":10},"open_ads":{"on":true,"start_level":2,"capping_time":20,
    "time_in_background":8,"openads_id":"o"},"banner":{"level_show":6,"enable_collapsible":true,"banner_id":"b",
    "collapsiblebanner_id":"c","bigbanner_id":"g"},"rewarded_inter":{"level_start":5,"capping_time":60,
    "rewarded_inter_id":"ri"},"rewarded":{"rewarded_id":"r","capping_time":7}})";
  auto r = engine::JsonRead<Ads_Config>(text, "ads_config");
  // An assertion rather than an expectation, so the test ends before Value() is called on a failed
  // read.
  ASSERT_TRUE(r.Ok());
  const Ads_Config c = r.Value();
  EXPECT_EQ(c.interstitial.level_start, 4);
  EXPECT_EQ(c.interstitial.sub_ads_id, "s");
  EXPECT_TRUE(c.interstitial.on);
  EXPECT_EQ(c.interstitial.level_change_ads_id, 10);
  EXPECT_EQ(c.open_ads.time_in_background, 8);
  EXPECT_TRUE(c.banner.enable_collapsible);
  EXPECT_EQ(c.banner.bigbanner_id, "g");
  EXPECT_EQ(c.rewarded_inter.capping_time, 60);
  EXPECT_EQ(c.rewarded.capping_time, 7);
}

// A missing block is not an error: the read succeeds and the banner fields hold level_show 0 and
// collapsible off.
TEST(AdsConfig, WithoutABannerTheBigBannerIsTheRectangleFromTheFirstLevel) {
  auto r = engine::JsonRead<Ads_Config>(R"({"interstitial":{"level_start":3}})", "ads_config");
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Value().banner.level_show, 0);
  EXPECT_FALSE(r.Value().banner.enable_collapsible);
}

// Covers each platform with the test flag off and on. Platform::Other uses the Android pair, so it
// yields "a" and "at".
TEST(AdsUnit, IdentifierByPlatformAndTestFlag) {
  struct Case {
    game::AdsUnit::Platform platform;
    bool test;
    std::string id;
  } cases[] = {{game::AdsUnit::Platform::Android, false, "a"}, {game::AdsUnit::Platform::Android, true, "at"},
               {game::AdsUnit::Platform::IPhone, false, "i"},  {game::AdsUnit::Platform::IPhone, true, "it"},
               {game::AdsUnit::Platform::Other, false, "a"},   {game::AdsUnit::Platform::Other, true, "at"}};
  for (const Case& c : cases) {
    game::AdsUnit::SetPlatformForTests(c.platform);
    game::AdsUnit u{c.test, "a", "i", "at", "it"};
    EXPECT_EQ(u.ID(), c.id);
  }
  // SetAdId writes the identifier of the current platform. On Other the Android field stays "a";
  // after the switch to IPhone the same call changes IOS to "new".
  game::AdsUnit::SetPlatformForTests(game::AdsUnit::Platform::Other);
  game::AdsUnit u{false, "a", "i", "at", "it"};
  u.SetAdId("new");
  EXPECT_EQ(u.Android, "a");  // changes nothing on a desktop
  game::AdsUnit::SetPlatformForTests(game::AdsUnit::Platform::IPhone);
  u.SetAdId("new");
  EXPECT_EQ(u.IOS, "new");
  // The platform override is set through a static call and outlives this test's units, so it is
  // cleared before other tests run.
  game::AdsUnit::ResetPlatformForTests();
}

// The pixel height is divided by the smaller of width / 1080 and height / 1920. For 540 x 1200 the
// ratios are 0.5 and 0.625, so 84 pixels become 84 / 0.5 = 168; at 1080 x 1920 both are 1 and 150
// stays 150.
TEST(BannerArea, PixelsToReferenceUnitsByTheSmallerRatio) {
  struct Case {
    float px, w, h, expect;
  } cases[] = {
      {84, 540, 960, 168},    // the game's window: exactly the reference aspect
      {84, 540, 1200, 168},   // narrower than the reference: by the width ratio
      {84, 1080, 960, 168},   // wider: by the height ratio (960 / 1920)
      {150, 1080, 1920, 150},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(game::BannerArea::ToReferenceUnits(c.px, c.w, c.h, {1080, 1920}), c.expect) << c.w << "x" << c.h;
}

TEST(AdsSettings, FileValuesAndRefusals) {
  const auto dir = std::filesystem::temp_directory_path() / "screwfall_ads_settings_test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "ads_settings.json";
  std::string error;
  // A file left by an interrupted run would spoil the missing-file case below.
  std::filesystem::remove(file);
  ASSERT_TRUE(game::AdsSettings::Load(file, error).has_value());  // no file: defaults
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{R"({"enabled":false,"interstitial":{"fill_rate":0.5}})", true},
               {R"({"interstitial":{"fill_rate":1.5}})", false},
               {R"({"rewarded_video":{"latency_seconds":-1}})", false},
               {R"({"network":"somewhere"})", false},
               {R"({"enabled":"yes"})", false},
               {"not json", false}};
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Opening it also truncates the previous case's text.
    std::ofstream(file) << c.text;
    // Without this, a message from an earlier refusal could satisfy the check that this refusal
    // explains itself.
    error.clear();
    auto s = game::AdsSettings::Load(file, error);
    EXPECT_EQ(s.has_value(), c.ok) << c.text << " " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  // The loop ended with "not json" in the file, so a valid text is written again before the values
  // are checked.
  std::ofstream(file) << R"({"enabled":false,"interstitial":{"fill_rate":0.5}})";
  auto s = game::AdsSettings::Load(file, error);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->enabled);
  EXPECT_DOUBLE_EQ(s->interstitial.fill_rate, 0.5);
  // The file has no rewarded_video block, so its fill rate must equal that of a
  // default-constructed AdsSettings.
  EXPECT_DOUBLE_EQ(s->rewarded_video.fill_rate, game::AdsSettings{}.rewarded_video.fill_rate);
  std::filesystem::remove_all(dir);
}

using NetworkOrder = adstest::AdsTest;

// Networks and adapters are checked separately: "max" and "ironsource" stay in the order but add
// no adapter, so ["max"] gives one network and 0 adapters. Names match regardless of case, unknown
// ones are dropped, and a repeated "admob" counts twice. No value, an empty list and unreadable
// text each give admob alone.
TEST_F(NetworkOrder, RemoteListOrdersAndDropsAdapters) {
  struct Case {
    const char* value;  // nullptr: no value at all
    size_t adapters;
    std::vector<game::AdsNetwork> networks;
  } cases[] = {
      {nullptr, 1, {game::AdsNetwork::admob}},
      {R"({"ads_networks":[]})", 1, {game::AdsNetwork::admob}},
      {R"({"ads_networks":["ADMOB"]})", 1, {game::AdsNetwork::admob}},
      {R"({"ads_networks":["max"]})", 0, {game::AdsNetwork::max}},
      {R"({"ads_networks":["nowhere","ironsource","AdMob"]})", 1,
       {game::AdsNetwork::ironsource, game::AdsNetwork::admob}},
      {R"({"ads_networks":["admob","admob"]})", 2, {game::AdsNetwork::admob, game::AdsNetwork::admob}},
      {"not json", 1, {game::AdsNetwork::admob}},
  };
  for (const Case& c : cases) {
    // Each case starts from a rebuilt engine, so no adapters or remote values carry over from the
    // case before.
    ResetEngine();
    Build();
    // The value has to be in place before OnFetchComplete, which the checks below rely on to apply
    // it. The nullptr case leaves the key absent.
    if (c.value) remote->RemoteDict["ads_network_config"] = c.value;
    Frames(1);
    ads->OnFetchComplete(false);
    EXPECT_EQ(ads->ListAdsControl.size(), c.adapters) << (c.value ? c.value : "(none)");
    EXPECT_EQ(ads->Networks, c.networks) << (c.value ? c.value : "(none)");
    EXPECT_TRUE(ads->fetchSuccess);
  }
}

// With no adapter left, requests must still answer their caller: the interstitial runs its close
// callback once and the rewarded video its second callback once, so a caller waiting on either can
// go on.
TEST_F(NetworkOrder, WithOnlyMaxListedNothingShows) {
  Build();
  Start();
  remote->RemoteDict["ads_network_config"] = R"({"ads_networks":["max"]})";
  // Called after Start, so the new list has to replace the network setup already in place.
  ads->OnFetchComplete(false);
  int closes = 0, noAds = 0;
  ads->ShowInterstitial([&] { ++closes; }, game::ActionShowAds::Level_Complete);
  ads->ShowRewardVideo([] {}, [&] { ++noAds; }, game::ActionShowAds::Booster_Hammer);
  ads->ShowBanner();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(noAds, 1);
  EXPECT_FALSE(ads->HaveReadyInterstitial());
  EXPECT_FALSE(network->showing().has_value());
}

// The text given to Build cannot be parsed, yet Start must still leave usable interstitial limits
// in ads_Config.
TEST_F(NetworkOrder, AMalformedAdsConfigFallsBackToTheShippedDefault) {
  Build("{ this is not json");
  Start();
  // The shipped default gates interstitials from level 3 with a 30-second interval.
  EXPECT_EQ(ads->ads_Config.interstitial.level_start, 3);
  EXPECT_EQ(ads->ads_Config.interstitial.capping_time, 30);
}

// Negative intervals are raised to 0, not refused: -40 and -1 both read as 0, in the interstitial
// and the rewarded block alike.
TEST_F(NetworkOrder, NegativeIntervalsReadAsZero) {
  Build(R"({"interstitial":{"capping_time":-40},"rewarded":{"capping_time":-1}})");
  Start();
  EXPECT_EQ(ads->ads_Config.interstitial.capping_time, 0);
  EXPECT_EQ(ads->ads_Config.rewarded.capping_time, 0);
}

}  // namespace
