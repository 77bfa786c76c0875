/*
 * Checks how command-line arguments become an options object: a full set of flags, values that
 * must be refused, and the ads switch. ParseAppOptions gives a result that tests false for a bad
 * list and puts the reason in err, so the tests assert the result before reading fields through
 * it.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

namespace {

TEST(AppOptions, ParsesEveryFlag) {
  std::string err;
  auto o = app::ParseAppOptions({"--headless", "--level", "7", "--frames", "30", "--seconds", "2.5", "--seed", "42",
                                 "--data-dir", "/tmp/x", "--screenshot", "a.png", "--automation", "--date", "2027-02-28"},
                                err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->automation);
  EXPECT_EQ(o->level, 7);
  EXPECT_EQ(o->frames, 30);
  EXPECT_DOUBLE_EQ(o->seconds, 2.5);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->seedGiven);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->screenshot, "a.png");
  EXPECT_EQ(o->dateYear, 2027);
  EXPECT_EQ(o->dateMonth, 2);
  EXPECT_EQ(o->dateDay, 28);
}

TEST(AppOptions, RefusesBadValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--level", "0"}, {"--level", "x"}, {"--level"},        {"--frames", "-1"},
      {"--seconds", "0"}, {"--seed", "-3"}, {"--what"},       {"--seconds", "nan"},
      {"--date", "2026-13-01"}, {"--date", "2026-12-25x"}, {"--date", "25/12/2026"}, {"--date"},
  };
  for (const auto& args : bad) {
    // A fresh string for each list, so a message left by an earlier refusal cannot satisfy the
    // check that this one explains itself.
    std::string err;
    EXPECT_FALSE(app::ParseAppOptions(args, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace

TEST(AppOptions, AdsOnOffAndTheirSettingsFile) {
  std::string err;
  auto unset = app::ParseAppOptions({"--headless"}, err);
  ASSERT_TRUE(unset);
  // Ads has three states: without the flag the optional stays empty, which differs from an
  // explicit "off" holding false.
  EXPECT_FALSE(unset->ads.has_value());
  auto on = app::ParseAppOptions({"--ads", "on", "--ads-settings", "/tmp/ads.json"}, err);
  ASSERT_TRUE(on) << err;
  EXPECT_EQ(on->ads, std::optional<bool>(true));
  EXPECT_EQ(on->adsSettings, "/tmp/ads.json");
  auto off = app::ParseAppOptions({"--ads", "off"}, err);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->ads, std::optional<bool>(false));
  EXPECT_FALSE(app::ParseAppOptions({"--ads", "maybe"}, err));
  EXPECT_FALSE(app::ParseAppOptions({"--ads"}, err));
}
