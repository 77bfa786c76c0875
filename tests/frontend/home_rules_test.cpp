// The home screen's pure rules: where the strip snaps and what the feature buttons show.

#include <gtest/gtest.h>

#include <vector>

#include "game/frontend/home_badge_rules.h"
#include "game/frontend/lum_home_scroll_tabs.h"
#include "game/frontend/tab_button.h"
#include "game/profile/data_save_module.h"

namespace {

using game::HomeBadgeRules;
using game::LumHomeScrollTabs;

TEST(HomePaging, SnapPositionsAreSymmetricPageCentres) {
  EXPECT_EQ(LumHomeScrollTabs::SnapPositions(3, 1080), (std::vector<float>{-1080, 0, 1080}));
  EXPECT_EQ(LumHomeScrollTabs::SnapPositions(2, 1000), (std::vector<float>{-500, 500}));
  EXPECT_EQ(LumHomeScrollTabs::SnapPositions(1, 1080), (std::vector<float>{0}));
}

TEST(HomePaging, TheNearestSnapWinsAndTiesKeepTheFirst) {
  const std::vector<float> snaps = LumHomeScrollTabs::SnapPositions(3, 1080);
  struct Case {
    float x;
    int index;
  };
  for (Case c : std::vector<Case>{{0, 1}, {-539, 1}, {-541, 0}, {-540, 0}, {540, 1}, {541, 2}, {5000, 2}, {-5000, 0}})
    EXPECT_EQ(LumHomeScrollTabs::NearestSnapIndex(snaps, c.x), c.index) << c.x;
  EXPECT_EQ(LumHomeScrollTabs::NearestSnapIndex({}, 3), -1);
  // The strip at the right end shows the first page (the shop).
  EXPECT_EQ(LumHomeScrollTabs::TabOfSnapIndex(3, 2), 0);
  EXPECT_EQ(LumHomeScrollTabs::TabOfSnapIndex(3, 1), 1);
}

TEST(HomePaging, TabSlideDistanceIsTheCanvasWidth) {
  EXPECT_FLOAT_EQ(game::TabButton::CanvasWidth(540, 960, 1080, 1920), 1080);
  EXPECT_FLOAT_EQ(game::TabButton::CanvasWidth(1200, 960, 1080, 1920), 2400);
}

TEST(HomeBadges, SpinProgress) {
  struct Case {
    int n;
    const char* text;
    float fill;
    bool ready;
    int left;
  };
  for (Case c : std::vector<Case>{{0, "0/10", 0, false, 10}, {9, "9/10", 0.9f, false, 1}, {10, "10/10", 1, true, 0},
                                  {12, "12/10", 1, true, 0}}) {
    EXPECT_EQ(HomeBadgeRules::SpinText(c.n), c.text);
    EXPECT_FLOAT_EQ(HomeBadgeRules::SpinFill(c.n), c.fill);
    EXPECT_EQ(HomeBadgeRules::SpinReady(c.n), c.ready);
    EXPECT_EQ(HomeBadgeRules::SpinLevelsLeft(c.n), c.left);
  }
}

TEST(HomeBadges, OfferButtonsHideOncePaidFor) {
  EXPECT_FALSE(HomeBadgeRules::RemoveAdsHidden(false, false));
  EXPECT_FALSE(HomeBadgeRules::RemoveAdsHidden(true, false));
  EXPECT_FALSE(HomeBadgeRules::RemoveAdsHidden(false, true));
  EXPECT_TRUE(HomeBadgeRules::RemoveAdsHidden(true, true));
  EXPECT_TRUE(HomeBadgeRules::StarterPackHidden(true));
  EXPECT_FALSE(HomeBadgeRules::StarterPackHidden(false));
}

TEST(HomeBadges, DailyChallengeUntilTodayIsWon) {
  game::DataSaveModule s;
  EXPECT_TRUE(HomeBadgeRules::DailyChallengeBadge(s, 5)) << "a record without flags has won nothing";
  s.allDailyChallengeStatus.assign(31, false);
  s.allDailyChallengeStatus[4] = true;
  EXPECT_FALSE(HomeBadgeRules::DailyChallengeBadge(s, 5));
  EXPECT_TRUE(HomeBadgeRules::DailyChallengeBadge(s, 6));
}

TEST(HomeBadges, DailyWhileAnythingOfTodayIsUnclaimed) {
  game::DataSaveModule s;
  s.claimToday = s.claimExtraToday = true;
  s.DailyQuests = {{game::DailyQuestType::LOGIN_GAME, 1, 0, false, 20}};
  EXPECT_FALSE(HomeBadgeRules::DailyBadge(s));
  s.DailyQuests[0].progress = 1;
  EXPECT_TRUE(HomeBadgeRules::DailyBadge(s)) << "a finished quest waits to be claimed";
  s.DailyQuests[0].claimed = true;
  EXPECT_FALSE(HomeBadgeRules::DailyBadge(s));
  s.claimExtraToday = false;
  EXPECT_TRUE(HomeBadgeRules::DailyBadge(s)) << "the video bonus of today's reward";
}

TEST(HomeBadges, VipKinds) {
  game::DataSaveModule s;
  const int64_t now = 1000;
  EXPECT_FALSE(HomeBadgeRules::VipBadge(s, now));
  s.listVipInfo = {{game::VipType::VIP7, 0, 2000, 7, false}};
  EXPECT_TRUE(HomeBadgeRules::VipBadge(s, now));
  EXPECT_FALSE(HomeBadgeRules::VipBadge(s, 3000)) << "ended";
  s.listVipInfo[0].dayClaimed = true;
  EXPECT_FALSE(HomeBadgeRules::VipBadge(s, now));
  EXPECT_FALSE(HomeBadgeRules::AllVipActive(s, now)) << "one or two kinds still show the offers";
  s.listVipInfo.push_back({game::VipType::VIP3, 0, 2000, 3, true});
  EXPECT_FALSE(HomeBadgeRules::AllVipActive(s, now));
  s.listVipInfo.push_back({game::VipType::VIP30, 0, 2000, 30, true});
  EXPECT_TRUE(HomeBadgeRules::AllVipActive(s, now));
}

}  // namespace
