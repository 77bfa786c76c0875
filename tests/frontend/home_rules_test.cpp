// The home screen's pure rules: where the strip snaps and what the feature buttons show.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "game/frontend/daily_tab.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/lum_home_scroll_tabs.h"
#include "game/frontend/tab_button.h"
#include "game/frontend/tab_control.h"
#include "game/profile/data_save_module.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::HomeBadgeRules;
using game::LumHomeScrollTabs;

// Page i of n sits at (i - (n - 1) / 2) × width, so the centres spread evenly around 0. Two pages
// of 1000 give -500 and 500, and a lone page rests at 0.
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
  // The tie cases pin the comparison to strictly nearer: -540 is 540 away from both -1080 and 0
  // and keeps index 0, and 540 keeps index 1 over 2. Past either end, as at 5000, the end page
  // wins.
  for (Case c : std::vector<Case>{{0, 1}, {-539, 1}, {-541, 0}, {-540, 0}, {540, 1}, {541, 2}, {5000, 2}, {-5000, 0}})
    EXPECT_EQ(LumHomeScrollTabs::NearestSnapIndex(snaps, c.x), c.index) << c.x;
  // With no snaps the answer is -1, so a caller has to test it before using it as an index.
  EXPECT_EQ(LumHomeScrollTabs::NearestSnapIndex({}, 3), -1);
  // The strip at the right end shows the first page (the shop).
  EXPECT_EQ(LumHomeScrollTabs::TabOfSnapIndex(3, 2), 0);
  // Tabs run against the snaps: count - 1 - snap gives 3 - 1 - 2 = 0 above and 3 - 1 - 1 = 1 here,
  // because the strip moves left to bring a later page into view.
  EXPECT_EQ(LumHomeScrollTabs::TabOfSnapIndex(3, 1), 1);
}

TEST(HomePaging, TabSlideDistanceIsTheCanvasWidth) {
  // Both results scale the canvas by height: 540 × 1920 / 960 = 1080, and 1200 × 1920 / 960 =
  // 2400. The reference width of 1080 does not enter into them, so a wide screen gets a longer
  // slide.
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
  // Going past the goal of 10 shows in the text alone. At 12 the fill is capped at 1 and the
  // levels left stop at 0 instead of becoming -2.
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
  // Days count from 1 and the flags from 0, so index 4 is day 5, and day 6 below reads index 5,
  // which is still false.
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
  // Chest i is ready at 20 × (i + 1) badges until it is claimed.
  s.claimExtraToday = true;
  s.DailyQuestTargetClaimedStatus = {false, false};
  // One badge short of the first chest's 20 × (0 + 1), which pins the threshold from below.
  s.Items = {{game::ItemName::DAILY_QUEST_BADGE, 19, {}}};
  EXPECT_FALSE(HomeBadgeRules::DailyBadge(s));
  s.Items[0].value = 20;
  EXPECT_TRUE(HomeBadgeRules::DailyBadge(s)) << "the first chest is ready";
  s.DailyQuestTargetClaimedStatus[0] = true;
  EXPECT_FALSE(HomeBadgeRules::DailyBadge(s)) << "the second needs 40";
  s.Items[0].value = 40;
  EXPECT_TRUE(HomeBadgeRules::DailyBadge(s));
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
  // The third kind completes the set. The three entries are marked as claimed for the day by now,
  // so a claimed reward does not keep AllVipActive from being true.
  s.listVipInfo.push_back({game::VipType::VIP30, 0, 2000, 30, true});
  EXPECT_TRUE(HomeBadgeRules::AllVipActive(s, now));
}

}  // namespace

namespace {

class TabWidgets : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Routines and tweens are shared by the whole process, so a slide left over from an earlier
    // test could otherwise keep running in this one.
    engine::Routines::Clear();
    engine::Tweens::Clear();
  }
};

TEST_F(TabWidgets, TabsSlideAndATapDuringASlideIsIgnored) {
  // Holding back the wake-up until EndBuild lets the control find its buttons, their pages and the
  // start tab already set.
  engine::World::Instance().BeginBuild();
  auto* control = engine::GameObject::Create("tabs")->AddComponent<game::TabControl>();
  std::vector<engine::GameObject*> pages;
  for (int i = 0; i < 3; ++i) {
    auto* b = engine::GameObject::Create("tab" + std::to_string(i))->AddComponent<game::TabButton>();
    pages.push_back(engine::GameObject::Create("page" + std::to_string(i)));
    b->TabContent = pages.back();
    control->TabButtons.push_back(b);
  }
  control->StartTabID = 1;
  engine::World::Instance().EndBuild();
  Frames(1);
  EXPECT_TRUE(pages[1]->activeSelf());
  EXPECT_FALSE(pages[0]->activeSelf());
  std::vector<int> shown;
  // The event fires inside ShowTab, before a frame has run, so the list below already holds 2
  // while the page is still sliding.
  control->onShowTabComplete.Subscribe([&](int id) { shown.push_back(id); });
  control->ShowTab(2, {});
  EXPECT_TRUE(control->LockSwitchTab);
  EXPECT_FLOAT_EQ(pages[2]->transform()->localPosition().x, 1080) << "comes in from the right";
  control->ShowTab(0, {});  // still sliding: ignored
  EXPECT_EQ(shown, std::vector<int>{2});
  Frames(30);
  EXPECT_FALSE(control->LockSwitchTab);
  EXPECT_FALSE(pages[1]->activeSelf());
  EXPECT_NEAR(pages[2]->transform()->localPosition().x, 0, 1e-3f);
  control->ShowTab(0, {});
  EXPECT_EQ(shown, (std::vector<int>{2, 0}));
  EXPECT_EQ(control->GetTabContent(0), pages[0]);
}

TEST_F(TabWidgets, TheDailyTabShowsOnePageAndMirrorsItsSwitch) {
  auto* tab = engine::GameObject::Create("daily")->AddComponent<game::DailyTab>();
  tab->tabGroupOnOff = engine::GameObject::Create("switch");
  tab->tabContentsList = {engine::GameObject::Create("rewards"), engine::GameObject::Create("quests")};
  tab->ShowTab(1);
  EXPECT_FALSE(tab->tabContentsList[0]->activeSelf());
  EXPECT_TRUE(tab->tabContentsList[1]->activeSelf());
  // One switch graphic serves both pages: an x scale of -1 mirrors it for page 1 and 1 restores it
  // for page 0.
  EXPECT_FLOAT_EQ(tab->tabGroupOnOff->transform()->localScale().x, -1);
  tab->ShowTab(0);
  EXPECT_FLOAT_EQ(tab->tabGroupOnOff->transform()->localScale().x, 1);
}

}  // namespace
