// The lucky spin: weighted draws from a seeded source, the wheel stopping on the drawn prize, the free spin's cost
// and the second wheel after the extra spin is bought.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/lucky_spin/popup_spin.h"
#include "game/lucky_spin/popup_spin_reward.h"
#include "game/profile/item_reward_ui.h"
#include "game/lucky_spin/spin_draw.h"
#include "game/lucky_spin/spin_element.h"
#include "game/purchase_link/product_purchase.h"
#include "tests/profile/profile_test.h"

namespace {

using game::ItemName;
using game::SpinDraw;

// Compares the share of wins per sector with weight / sum: weights {1, 3} should give 0.25 and
// 0.75, and {0, 4, 0, 1} should give 0.8 and 0.2 with nothing for the zeros.
TEST(SpinDraws, ALargeSeededSampleFollowsTheWeights) {
  struct Case {
    std::vector<int32_t> weights;
  } cases[] = {{{1, 3}}, {{30, 10, 25, 15, 5, 15}}, {{0, 4, 0, 1}}, {{7}}};
  for (const Case& c : cases) {
    engine::Random::Stream stream(1234);
    // Draw takes its random source as an argument, so the sample comes from this local stream and
    // leaves the global generator alone.
    auto range = [&](int a, int b) { return stream.Range(a, b); };
    // With 40000 draws the standard deviation of a share is at most sqrt(0.25 / 40000) = 0.0025,
    // so the tolerance of 0.01 is four deviations wide. The fixed seed makes the outcome
    // repeatable anyway.
    const int n = 40000;
    std::vector<int> wins(c.weights.size(), 0);
    for (int i = 0; i < n; ++i) {
      const int t = SpinDraw::Draw(c.weights, range);
      ASSERT_GE(t, 0);
      ++wins[static_cast<size_t>(t)];
    }
    int sum = 0;
    for (int32_t w : c.weights) sum += w;
    for (size_t i = 0; i < c.weights.size(); ++i) {
      const double expected = static_cast<double>(c.weights[i]) / sum;
      EXPECT_NEAR(static_cast<double>(wins[i]) / n, expected, 0.01) << "sector " << i;
      if (c.weights[i] == 0) {
        EXPECT_EQ(wins[i], 0) << "a weight of 0 never wins";
      }
    }
  }
}

TEST(SpinDraws, NoWeightDrawsNothingAndTheSameSeedDrawsTheSame) {
  // -1 means that no sector can win; a negative weight gives no chance, just like zero. Callers
  // must check for it before using the result as an index.
  EXPECT_EQ(SpinDraw::Draw({0, 0, -3}), -1);
  EXPECT_EQ(SpinDraw::Draw({}), -1);
  std::vector<int> a, b;
  // Without a source argument Draw uses the global generator, so seeding it again with 77 replays
  // the same 50 draws.
  engine::Random::Seed(77);
  for (int i = 0; i < 50; ++i) a.push_back(SpinDraw::Draw({3, 2, 1, 4}));
  engine::Random::Seed(77);
  for (int i = 0; i < 50; ++i) b.push_back(SpinDraw::Draw({3, 2, 1, 4}));
  EXPECT_EQ(a, b);
}

TEST(SpinDraws, TheTurnEndsOnTheDrawnSectorWithinItsJitter) {
  for (float rot : {60.0f, 45.0f}) {
    // A sector width of 60 degrees gives 6 sectors and 45 gives 8, and each of them is tried as
    // the target.
    for (int t = 0; t < static_cast<int>(360 / rot); ++t) {
      for (int j : {-30, -7, 0, 29}) {
        const float start = SpinDraw::StartValue(123.0f), end = SpinDraw::EndValue(rot, t, j);
        EXPECT_GE(end - start, 3600.0f) << "at least ten full turns";
        EXPECT_LT(end - start, 4680.0f) << "at most twelve and a bit";
        // The distance from the sector's centre is the jitter with its sign turned round: a jitter
        // of 29 reads as -29, whichever sector was drawn.
        EXPECT_NEAR(SpinDraw::OffCentre(SpinDraw::WheelAngle(end), rot, t), -static_cast<float>(j), 1e-3)
            << rot << " " << t << " " << j;
      }
    }
  }
}

// Builds the spin popup by hand with a free wheel and a paid one, six sectors each. All weights
// are equal, so tests read `lastDrawn` to learn the winner or change the weights to force one.
class SpinPopup : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Start();
    engine::Random::Seed(5);
    root = engine::GameObject::Create("POPUP_SPIN");
    // The popup stays inactive while its references are filled in; tests that spin activate it
    // once their own preparation is done.
    root->SetActive(false);
    popup = root->AddComponent<game::POPUP_SPIN>();
    popup->groupSpin = Child("groupSpin");
    popup->groupSpinIAP = Child("groupSpinIAP");
    popup->sprinBoard = Child("wheel", popup->groupSpin)->transform();
    popup->spinBoardIAP = Child("wheelIAP", popup->groupSpinIAP)->transform();
    popup->bSpin = Child("btn_spin", popup->groupSpin)->AddComponent<engine::ui::Button>();
    popup->bSpinIAP = Child("btn_spin_iap", popup->groupSpinIAP)->AddComponent<engine::ui::Button>();
    popup->bNoThanks = Child("btn_no_thanks", popup->groupSpinIAP)->AddComponent<engine::ui::Button>();
    for (int i = 0; i < 6; ++i) {
      // Free sectors pay 10 to 15 coins and paid ones 100 to 105, so the coins gained tell both
      // the wheel and the sector.
      popup->SpinElements.push_back(Sector(popup->sprinBoard, i, 10 + i));
      popup->SpinElementsIAP.push_back(Sector(popup->spinBoardIAP, i, 100 + i));
    }
    game::ProductPurchase::SetBuy({});
  }
  void TearDown() override {
    // The buy handler outlives a test, and one test installs a lambda that captures a local vector
    // by reference. Clearing it keeps a later purchase from calling into a dead stack frame.
    game::ProductPurchase::SetBuy({});
    ProfileTest::TearDown();
  }
  engine::GameObject* Child(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform()->SetParent(parent ? parent->transform() : root->transform());
    return o;
  }
  // A sector paying `coins`, laid i × 60 degrees clockwise from the top with its prize at the rim.
  game::SpinElement* Sector(engine::Transform* wheel, int i, int coins) {
    engine::GameObject* arm = engine::GameObject::Create("sector");
    arm->transform()->SetParent(wheel);
    arm->transform()->SetLocalEulerAngles({0, 0, -60.0f * i});
    engine::GameObject* prize = engine::GameObject::Create("prize");
    prize->transform()->SetParent(arm->transform());
    // The offset lies along the arm's own up axis, so turning the arm or the wheel carries the
    // prize round the hub and its world position reveals the sector's angle.
    prize->transform()->SetLocalPosition({0, 3, 0});
    auto* e = arm->AddComponent<game::SpinElement>();
    e->Weight = 1;
    e->Reward = {{nullptr, ItemName::COIN, coins}};
    return e;
  }
  // Converts seconds to frames at 60 per second, rounding up so that a wait is not cut short: 4.2
  // seconds become 252 frames.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60))); }
  static int Value(ItemName n) { return game::ItemManager::GetItemValue(n); }

  engine::GameObject* root = nullptr;
  game::POPUP_SPIN* popup = nullptr;
};

TEST_F(SpinPopup, TheFreeWheelStopsOnTheDrawnPrizePaysItAndCostsTenPoints) {
  // Starts above the price of ten points, so the later balance of 4 shows a deduction and not a
  // reset to zero.
  game::ItemManager::SetItemValue(ItemName::LUCKY_SPIN_PROCESS, 14);
  root->SetActive(true);
  EXPECT_TRUE(popup->groupSpin->activeSelf());
  EXPECT_FALSE(popup->groupSpinIAP->activeSelf());
  const int coins = Value(ItemName::COIN);
  popup->OnClickSpin();
  const int drawn = popup->lastDrawn;
  ASSERT_GE(drawn, 0);
  popup->OnClickSpin();  // a second tap while it turns starts nothing
  EXPECT_EQ(popup->lastDrawn, drawn);
  EXPECT_FALSE(popup->canSpin);
  Seconds(2);
  EXPECT_EQ(Value(ItemName::COIN), coins) << "nothing is paid while it turns";
  // Together with the two seconds above this makes 4.2 seconds, by which time the turn has ended
  // and the prize is paid.
  Seconds(2.2f);
  EXPECT_TRUE(popup->canSpin);
  EXPECT_EQ(Value(ItemName::COIN), coins + 10 + drawn);
  EXPECT_EQ(Value(ItemName::LUCKY_SPIN_PROCESS), 4);
  // The drawn sector's prize stands under the pointer (straight up from the hub), at most 30 degrees off.
  const engine::Vector3 hub = popup->sprinBoard->position();
  const engine::Vector3 prize = popup->SpinElements[static_cast<size_t>(drawn)]->transform()->GetChild(0)->position();
  // The arguments are x before y on purpose: this measures the angle from straight up, positive to
  // the right, so 0 is exactly under the pointer.
  const float off = std::atan2(prize.x - hub.x, prize.y - hub.y) * 180.0f / 3.14159265f;
  // The jitter reaches 30 degrees either way; the extra half degree absorbs rounding.
  EXPECT_LE(std::fabs(off), 30.5f);
  EXPECT_EQ(popup->elementReward, popup->SpinElements[static_cast<size_t>(drawn)]);
  EXPECT_FALSE(popup->groupSpin->activeSelf());
  EXPECT_TRUE(popup->groupSpinIAP->activeSelf());
}

TEST_F(SpinPopup, ManySpinsAlwaysStopOnTheirPrize) {
  root->SetActive(true);
  for (int k = 0; k < 12; ++k) {
    // Each finished spin uses up ten points and swaps the free wheel for the paid one, so points,
    // group and `canSpin` are all restored before the next round.
    game::ItemManager::SetItemValue(ItemName::LUCKY_SPIN_PROCESS, 10);
    popup->groupSpin->SetActive(true);
    popup->canSpin = true;
    popup->OnClickSpin();
    const int drawn = popup->lastDrawn;
    Seconds(4.2f);
    // Adding 360 before the remainder brings a negative angle into the range from 0 to 360: -90
    // becomes 270.
    const float z = std::fmod(popup->sprinBoard->localEulerAngles().z + 360.0f, 360.0f);
    EXPECT_LE(std::fabs(SpinDraw::OffCentre(z, popup->Rot, drawn)), 30.5f) << k;
  }
}

TEST_F(SpinPopup, TheSecondWheelTurnsOnlyAfterTheExtraSpinIsBought) {
  game::ItemManager::SetItemValue(ItemName::LUCKY_SPIN_PROCESS, 10);
  root->SetActive(true);
  popup->OnClickSpin();
  Seconds(4.2f);
  ASSERT_TRUE(popup->groupSpinIAP->activeSelf());
  // Without a store the buy is refused and nothing turns.
  popup->OnClickSpinIAP();
  EXPECT_TRUE(popup->canSpin);
  std::vector<std::string> asked;
  game::ProductPurchase::SetBuy([&](const std::string& p) { asked.push_back(p); });
  popup->OnClickSpinIAP();
  EXPECT_EQ(asked, std::vector<std::string>{"extra_spin"});
  EXPECT_TRUE(popup->canSpin) << "asking is not paying";
  game::ProductPurchase::OnPurchaseSuccess().Raise("noads");
  EXPECT_TRUE(popup->canSpin) << "another product spins nothing";
  const int coins = Value(ItemName::COIN);
  game::ProductPurchase::OnPurchaseSuccess().Raise("extra_spin");
  EXPECT_FALSE(popup->canSpin);
  // The way out is hidden once the paid turn has begun.
  EXPECT_FALSE(popup->bNoThanks->gameObject()->activeSelf());
  Seconds(4.2f);
  // A gain of at least 100 can only come from the paid wheel's sectors.
  EXPECT_EQ(Value(ItemName::COIN), coins + 100 + popup->lastDrawn);
  EXPECT_EQ(Value(ItemName::LUCKY_SPIN_PROCESS), 0) << "the paid wheel costs no points";
}

TEST_F(SpinPopup, AnOwnedFirstTimePrizePaysTheNormalPrize) {
  game::SpinElement* e = popup->SpinElements[0];
  e->RewardFirstTime = game::ItemRewardModule{nullptr, ItemName::SCREW_ID, 3};
  EXPECT_TRUE(e->ShowsFirstTime());
  game::ItemManager::UnlockItem(ItemName::SCREW_ID, 3);
  // Ownership is looked up at each call, so unlocking the item changes the answer without touching
  // the element.
  EXPECT_FALSE(e->ShowsFirstTime());
}

TEST_F(SpinPopup, ASkinSectorPaysItsSkinOnceThenItsNormalPrize) {
  // Only sector 2 can win; it carries a board skin the player does not own.
  for (game::SpinElement* e : popup->SpinElements) e->Weight = 0;
  game::SpinElement* jackpot = popup->SpinElements[2];
  jackpot->Weight = 1;
  jackpot->RewardFirstTime = game::ItemRewardModule{nullptr, ItemName::BOARD_ID, 5};
  jackpot->groupRewardNormal = Child("normal", jackpot->gameObject());
  jackpot->groupRewardFirstTime = Child("skin", jackpot->gameObject());
  root->SetActive(true);
  EXPECT_TRUE(jackpot->groupRewardFirstTime->activeSelf()) << "the skin shows while it is not owned";
  EXPECT_FALSE(jackpot->groupRewardNormal->activeSelf());
  struct Spin {
    bool ownedAfter;
    int coinsGained;
  };
  // The same sector is drawn twice. The first spin unlocks the skin and pays no coins; the second
  // finds it owned and pays the normal prize, 10 + 2 = 12 coins.
  for (const Spin& expect : {Spin{true, 0}, Spin{true, 12}}) {
    game::ItemManager::SetItemValue(ItemName::LUCKY_SPIN_PROCESS, 10);
    // Puts the popup back to its free wheel, because the previous spin left the paid one showing.
    popup->groupSpin->SetActive(true);
    popup->groupSpinIAP->SetActive(false);
    popup->bSpin->gameObject()->SetActive(true);
    const int coins = Value(ItemName::COIN);
    popup->OnClickSpin();
    ASSERT_EQ(popup->lastDrawn, 2);
    Seconds(4.2f);
    EXPECT_EQ(game::ItemManager::IsItemUnlocked(ItemName::BOARD_ID, 5), expect.ownedAfter);
    EXPECT_EQ(Value(ItemName::COIN) - coins, expect.coinsGained);
    EXPECT_EQ(Value(ItemName::LUCKY_SPIN_PROCESS), 0);
    // Once owned, the sector shows (and next pays) its normal prize.
    EXPECT_FALSE(jackpot->groupRewardFirstTime->activeSelf());
    EXPECT_TRUE(jackpot->groupRewardNormal->activeSelf());
  }
}

TEST_F(SpinPopup, TheRewardPanelShrinksWithItsLineCount) {
  // The scale falls as lines are added, from 1.0 for one line to 0.45 for five; counts outside one
  // to five, here 0 and 6, get full size.
  const std::pair<size_t, float> table[] = {{0, 1.0f}, {1, 1.0f}, {2, 0.85f}, {3, 0.7f}, {4, 0.55f}, {5, 0.45f}, {6, 1.0f}};
  for (auto [n, s] : table) EXPECT_FLOAT_EQ(game::POPUP_SPIN_REWARD::ScaleFor(n), s) << n;
  auto* panel = engine::GameObject::Create("POPUP_SPIN_REWARD")->AddComponent<game::POPUP_SPIN_REWARD>();
  engine::GameObject* holder = engine::GameObject::Create("holder");
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* line = engine::GameObject::Create("line");
    line->transform()->SetParent(holder->transform());
    panel->RewardItems.push_back(line->AddComponent<game::ItemRewardUI>());
  }
  // Three rewards for four prepared lines: the first three are filled in order and the spare one
  // is hidden.
  panel->Show({{nullptr, ItemName::COIN, 5}, {nullptr, ItemName::TICKET_MAGIC, 1}, {nullptr, ItemName::COIN, 9}});
  EXPECT_TRUE(panel->RewardItems[2]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->RewardItems[3]->gameObject()->activeSelf());
  EXPECT_EQ(panel->RewardItems[1]->itemName, ItemName::TICKET_MAGIC);
  // The scale is applied to the lines' shared parent, so all of them shrink together; three
  // rewards give 0.7.
  EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 0.7f);
}

}  // namespace
