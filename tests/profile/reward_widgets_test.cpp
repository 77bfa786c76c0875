// The shared reward widgets: reward lines, exchange buttons and the lock of video buttons.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/profile/item_exchange_button.h"
#include "game/profile/item_reward_ui.h"
#include "game/profile/item_ui.h"
#include "game/profile/reward_button_status.h"
#include "tests/profile/profile_test.h"

namespace {

using game::ItemManager;
using game::ItemName;
using game::ItemRewardUI;

// These tests cover the small widgets that show rewards and act on them: the fitting of reward
// icons, amount labels, the exchange button and the lock on video buttons. Apart from the size
// calculation, they build a real widget tree and read the result from the label, the button or the
// wallet. Several objects are kept inactive until their fields are filled, because the widgets
// take up their state on activation. Events and button presses then drive them as in the running
// game.
TEST(ItemRewardUIFit, MinusOneKeepsTheAspectOrTheNativeSize) {
  struct Case {
    float W, H;
    engine::Vector2 expect;
  };
  // The native size is 80 by 40, a ratio of 2 to 1. Height 20 alone gives width 40, and width 160
  // alone gives height 80. When both are set they are used as they stand, even if the ratio is
  // lost.
  const Case cases[] = {{-1, -1, {80, 40}}, {120, 30, {120, 30}}, {-1, 20, {40, 20}}, {160, -1, {160, 80}}};
  for (const Case& c : cases) {
    const engine::Vector2 got = ItemRewardUI::FitSize({80, 40}, c.W, c.H);
    EXPECT_FLOAT_EQ(got.x, c.expect.x) << c.W << "x" << c.H;
    EXPECT_FLOAT_EQ(got.y, c.expect.y) << c.W << "x" << c.H;
  }
  // An image of size 0 by 0 has no ratio to work from, yet the height that was asked for must
  // still come through.
  EXPECT_FLOAT_EQ(ItemRewardUI::FitSize({0, 0}, -1, 50).y, 50);
}

class RewardWidgetsTest : public profiletest::ProfileTest {
 protected:
  // The record has to be loaded before a test sets or reads items.
  void SetUp() override {
    ProfileTest::SetUp();
    Start();
  }
};

TEST_F(RewardWidgetsTest, ARewardLineShowsItsAmount) {
  engine::GameObject* go = engine::ui::RectTransform::Create("Reward");
  go->AddComponent<engine::ui::Image>();
  // The label sits on a child and is never assigned to the reward line, which has to find it by
  // itself.
  engine::GameObject* label = engine::ui::RectTransform::Create("Amount", go->transform());
  auto* text = label->AddComponent<engine::ui::Text>();
  auto* line = go->AddComponent<ItemRewardUI>();
  line->SetReward({nullptr, ItemName::TICKET_MAGIC, 3});
  EXPECT_EQ(line->itemName, ItemName::TICKET_MAGIC);
  EXPECT_EQ(text->text, "x3");
}

TEST_F(RewardWidgetsTest, ACounterWithAUILabelShowsTheValue) {
  ItemManager::SetItemValue(ItemName::COIN, 42);
  engine::GameObject* go = engine::ui::RectTransform::Create("Coins");
  go->SetActive(false);
  auto* text = go->AddComponent<engine::ui::Text>();
  // The label is on the counter's own object this time, and the plain value is shown without the
  // "x" of a reward line.
  go->AddComponent<game::ItemUI>()->itemName = ItemName::COIN;
  go->SetActive(true);
  EXPECT_EQ(text->text, "42");
  ItemManager::RaiseItem(ItemName::COIN, 8, "x", game::ItemSourceType::Claim);
  EXPECT_EQ(text->text, "50");
}

// The first press takes 300 of 500 coins and leaves 200. The second costs more than that, so
// neither the coins nor the tickets change.
TEST_F(RewardWidgetsTest, TheExchangeButtonPaysAndGrants) {
  ItemManager::SetItemValue(ItemName::COIN, 500);
  engine::GameObject* go = engine::ui::RectTransform::Create("Buy");
  go->SetActive(false);
  go->AddComponent<engine::ui::Image>();
  auto* button = go->AddComponent<engine::ui::Button>();
  auto* exchange = go->AddComponent<game::ItemExchangeButton>();
  exchange->From = {nullptr, ItemName::COIN, 300};
  exchange->To = {nullptr, ItemName::TICKET_SILVER, 2};
  exchange->exchangeName = "ticket_popup";
  go->SetActive(true);
  EXPECT_TRUE(button->Press());
  Frames(1);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 200);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_SILVER), 2);
  // Press returns true even though the exchange is refused: it tells that the button took the
  // press, not that the purchase went through.
  EXPECT_TRUE(button->Press());  // 200 left: refused
  Frames(1);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 200);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_SILVER), 2);
}

TEST_F(RewardWidgetsTest, AVideoButtonIsLockedUntilAVideoLoadsAndAgainWhenOneCloses) {
  bool ready = false;
  // The callback is shared by all video buttons and refers to the local variable, so it must be
  // emptied before this test returns.
  game::RewardButtonStatus::IsRewardVideoReady() = [&] { return ready; };
  engine::GameObject* go = engine::ui::RectTransform::Create("Video");
  engine::GameObject* lock = engine::GameObject::Create("Lock");
  engine::GameObject* badge = engine::GameObject::Create("Badge");
  go->SetActive(false);
  go->AddComponent<engine::ui::Image>();
  auto* button = go->AddComponent<engine::ui::Button>();
  auto* status = go->AddComponent<game::RewardButtonStatus>();
  status->groupLock = lock;
  status->ListObjectsInActiveWhenLock = {badge};
  go->SetActive(true);
  EXPECT_TRUE(status->locked());
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_FALSE(badge->activeSelf());
  // The ready check still answers false here, so it is the loaded event itself that opens the
  // button.
  game::RewardButtonStatus::OnRewardVideoLoaded.Raise();
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_TRUE(badge->activeSelf());
  game::RewardButtonStatus::OnRewardVideoClosed.Raise();
  EXPECT_FALSE(button->interactable());
  ready = true;
  game::RewardButtonStatus::OnRewardVideoLoaded.Raise();
  // Switching the object off and on makes it ask the ready check again, which now answers true.
  go->SetActive(false);
  go->SetActive(true);  // a video is ready: enabling keeps it open
  EXPECT_TRUE(button->interactable());
  game::RewardButtonStatus::IsRewardVideoReady() = {};
}

}  // namespace
