// Granting with the flying icons: shares, landings on the counter, one report, and the fall-backs.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/profile/item_reward_effect_control.h"
#include "game/profile/item_ui.h"
#include "tests/profile/profile_test.h"

namespace {

using game::ItemManager;
using game::ItemName;
using game::ItemRewardEffectControl;
using game::ItemSourceType;
using game::LumAnalytics;

// These tests check how a granted amount is split into at most five flying icons and when each
// share reaches the wallet. RaiseItemWithEffect looks for a visible counter of the item; if it
// finds one, the shares fly there and are added as they land, otherwise the grant is made within
// the call. The fixture supplies the effect component and records each coin change as a step, so
// the number of steps shows how many shares were paid. Time moves only through Frames, so tests
// can look at the wallet before, during and after the flight.
TEST(ItemRewardShares, EveryFifthUnitGoesToTheSameShare) {
  using S = std::array<int32_t, 5>;
  // Units are dealt out in rounds of five: the first five give one to each share, and units six
  // and seven go to the first two.
  EXPECT_EQ(ItemRewardEffectControl::SplitIntoShares(7), (S{2, 2, 1, 1, 1}));
  EXPECT_EQ(ItemRewardEffectControl::SplitIntoShares(1), (S{1, 0, 0, 0, 0}));
  EXPECT_EQ(ItemRewardEffectControl::SplitIntoShares(5), (S{1, 1, 1, 1, 1}));
  EXPECT_EQ(ItemRewardEffectControl::SplitIntoShares(12), (S{3, 3, 2, 2, 2}));
  // Zero and negative amounts give five empty shares, so nothing can be taken from the wallet this
  // way.
  EXPECT_EQ(ItemRewardEffectControl::SplitIntoShares(0), (S{0, 0, 0, 0, 0}));
  EXPECT_EQ(ItemRewardEffectControl::SplitIntoShares(-4), (S{0, 0, 0, 0, 0}));
}

class RewardEffectTest : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Start();
    engine::GameObject* layer = engine::GameObject::Create("EffectLayer");
    // The component must exist before a raise with effect, since it is what carries the icons. Its
    // game object owns it, and this pointer is invalid once that object is destroyed.
    effect = layer->AddComponent<ItemRewardEffectControl>();
    servicestest::TestAnalytics().Clear();
    m_handle = ItemManager::OnItemValueChanged.Subscribe([this](ItemName name, int32_t before, int32_t after) {
      // Stores the difference and not the new value, and only for coins, so one landed share is
      // one element.
      if (name == ItemName::COIN) steps.push_back(after - before);
    });
  }
  void TearDown() override {
    ItemManager::OnItemValueChanged.Unsubscribe(m_handle);
    ProfileTest::TearDown();
  }
  // Builds a counter for one item at a given place, which decides whether it counts as visible.
  // The item name has to be set before the object is activated, because the counter shows its
  // value as soon as it is enabled.
  game::ItemUI* Counter(ItemName name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create("Counter");
    go->transform()->SetPosition(at);
    go->SetActive(false);  // scene data is in place before the counter wakes
    auto* counter = go->AddComponent<game::ItemUI>();
    counter->itemName = name;
    go->SetActive(true);
    return counter;
  }

  ItemRewardEffectControl* effect = nullptr;
  std::vector<int32_t> steps;

 private:
  engine::EventHandle m_handle = 0;
};

TEST_F(RewardEffectTest, SevenCoinsLandInFiveSharesOnTheCounter) {
  game::ItemUI* counter = Counter(ItemName::COIN, {270, 900, 0});
  ItemManager::SetItemValue(ItemName::COIN, 10);
  // Setting the balance to 10 counted as a step of its own and must not be taken for a landed
  // share.
  steps.clear();
  ItemManager::RaiseItemWithEffect(ItemName::COIN, 7, nullptr, nullptr, "win", ItemSourceType::Claim, "",
                                   engine::Vector3{270, 300, 0});
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 10);  // nothing yet: the icons are flying
  EXPECT_EQ(effect->flying(), 5u);
  // Sixty frames make one second here, so this waits four seconds, enough for all five icons to
  // land.
  Frames(60 * 4);
  std::vector<int32_t> sorted = steps;
  // Sorting keeps the test independent of the order in which the icons arrive.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{1, 1, 1, 2, 2}));
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 17);
  EXPECT_EQ(counter->shownText(), "17");
  EXPECT_EQ(effect->flying(), 0u);
  // Five landings give one report, with the full amount of 7 and the final balance of 10 + 7 = 17.
  ASSERT_EQ(servicestest::TestAnalytics().Resources().size(), 1u);
  EXPECT_TRUE(servicestest::TestAnalytics().Resources()[0].earn);
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[0].amount, "7");
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[0].balance, "17");
}

TEST_F(RewardEffectTest, TheCounterClimbsOverTimeNotAtOnce) {
  Counter(ItemName::COIN, {270, 900, 0});
  ItemManager::RaiseItemWithEffect(ItemName::COIN, 5, nullptr, nullptr, "win", ItemSourceType::Claim, "",
                                   engine::Vector3{270, 100, 0});
  Frames(30);  // half a second: still bursting out
  EXPECT_TRUE(steps.empty());
  Frames(60 * 4);
  // Five coins split into 1, 1, 1, 1, 1, so five separate steps are due.
  EXPECT_EQ(steps.size(), 5u);
}

// One coin splits into 1, 0, 0, 0, 0, and an empty share must not get an icon.
TEST_F(RewardEffectTest, OneCoinFliesAsOneIcon) {
  Counter(ItemName::COIN, {270, 900, 0});
  ItemManager::RaiseItemWithEffect(ItemName::COIN, 1, nullptr, nullptr, "win", ItemSourceType::Claim);
  EXPECT_EQ(effect->flying(), 1u);
  Frames(60 * 3);
  EXPECT_EQ(steps, (std::vector<int32_t>{1}));
}

TEST_F(RewardEffectTest, WithoutAVisibleCounterTheGrantIsImmediate) {
  Counter(ItemName::COIN, {-500, 900, 0});  // off screen to the left
  ItemManager::RaiseItemWithEffect(ItemName::COIN, 7, nullptr, nullptr, "win", ItemSourceType::Claim);
  // A single step of 7 with no frame advanced shows that the grant was neither split nor delayed.
  EXPECT_EQ(steps, (std::vector<int32_t>{7}));
  EXPECT_EQ(effect->flying(), 0u);
  EXPECT_EQ(servicestest::TestAnalytics().Resources().size(), 1u);
}

TEST_F(RewardEffectTest, ASkinWithoutACounterIsUnlockedAtOnceThroughTheSkinHook) {
  std::vector<int32_t> announced;
  // The hook receives the skin's id and the popup flag. This one has to call UnlockItem itself for
  // the skin to be held at the end of the test.
  ItemManager::SetSkinUnlock([&](ItemName name, int32_t id, bool popup) {
    EXPECT_EQ(name, ItemName::BACKGROUND_ID);
    EXPECT_TRUE(popup);
    announced.push_back(id);
    ItemManager::UnlockItem(name, id);
  });
  ItemManager::RaiseItemWithEffect(ItemName::BACKGROUND_ID, 4, nullptr, nullptr, "chest", ItemSourceType::Open_Chest);
  EXPECT_EQ(announced, (std::vector<int32_t>{4}));
  EXPECT_TRUE(ItemManager::IsItemUnlocked(ItemName::BACKGROUND_ID, 4));
}

// The 7 is an id, not a quantity. Split like coins it would unlock ids 2 and 1 instead, so it must
// travel as one icon.
TEST_F(RewardEffectTest, AnUnlockIdIsNeverSplit) {
  Counter(ItemName::SCREW_ID, {270, 900, 0});
  ItemManager::RaiseItemWithEffect(ItemName::SCREW_ID, 7, nullptr, nullptr, "chest", ItemSourceType::Open_Chest);
  EXPECT_EQ(effect->flying(), 1u);
  Frames(60 * 4);
  EXPECT_EQ(ItemManager::GetItemSaveData(ItemName::SCREW_ID)->unlocked, (std::vector<int32_t>{7}));
}

TEST_F(RewardEffectTest, TheMostRecentlyEnabledVisibleCounterIsTheTarget) {
  game::ItemUI* first = Counter(ItemName::COIN, {100, 900, 0});
  game::ItemUI* second = Counter(ItemName::COIN, {400, 900, 0});
  Counter(ItemName::TICKET_MAGIC, {200, 900, 0});
  // The ticket counter was enabled last of all but belongs to another item, so it must not be
  // chosen for coins.
  EXPECT_EQ(ItemManager::GetTopItemUI(ItemName::COIN), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(ItemManager::GetTopItemUI(ItemName::COIN), first);
  first->transform()->SetPosition({100, 2000, 0});  // above the screen
  EXPECT_EQ(ItemManager::GetTopItemUI(ItemName::COIN), nullptr);
}

TEST_F(RewardEffectTest, SharesInFlightArePaidWhenTheEffectGoesAway) {
  Counter(ItemName::COIN, {270, 900, 0});
  ItemManager::RaiseItemWithEffect(ItemName::COIN, 9, nullptr, nullptr, "win", ItemSourceType::Claim);
  // Ten frames are too few for an icon to land, so the shares are still unpaid when the effect is
  // destroyed.
  Frames(10);
  engine::GameObject::DestroyImmediate(effect->gameObject());
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 9);
  // Runs past the normal landing time to show that the shares are not paid a second time.
  Frames(60 * 4);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 9);
}

TEST_F(RewardEffectTest, SharesInFlightArePaidWhenTheAppIsPaused) {
  Counter(ItemName::COIN, {270, 900, 0});
  ItemManager::RaiseItemWithEffect(ItemName::COIN, 6, nullptr, nullptr, "win", ItemSourceType::Claim);
  // A paused app may never be resumed, so the pause itself must pay the outstanding shares, before
  // any further frame runs.
  engine::Loop::ApplicationPause(true);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 6);
  engine::Loop::ApplicationPause(false);
  Frames(60 * 4);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 6);
}

TEST_F(RewardEffectTest, CounterShowsTheWalletAndFollowsChanges) {
  // Set before the counter exists, so no notice can reach it; the "3" must come from reading the
  // wallet on enabling.
  ItemManager::SetItemValue(ItemName::TICKET_MAGIC, 3);
  game::ItemUI* counter = Counter(ItemName::TICKET_MAGIC, {10, 10, 0});
  EXPECT_EQ(counter->shownText(), "3");
  ItemManager::RaiseItem(ItemName::TICKET_MAGIC, 2, "x", ItemSourceType::Claim);
  EXPECT_EQ(counter->shownText(), "5");
  // A coin change raises the same event, and the ticket counter has to ignore it.
  ItemManager::RaiseItem(ItemName::COIN, 2, "x", ItemSourceType::Claim);
  EXPECT_EQ(counter->shownText(), "5");
}

}  // namespace
