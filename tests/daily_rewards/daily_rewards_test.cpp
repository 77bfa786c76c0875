// The seven-day daily reward on an injected clock: one claim a day, the cycle moving only after a claimed day,
// first-cycle rewards, and the video bonus once a day.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/daily_rewards/daily_reward_card.h"
#include "game/daily_rewards/daily_reward_control.h"
#include "game/daily_rewards/popup_daily.h"
#include "game/frontend/daily_tab.h"
#include "game/services/localize_ui.h"
#include "game/profile/daily_quest_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::DailyRewardControl;
using game::ItemName;

// Runs claims and video bonuses through one control with seven cards, and checks item counts and
// the saved flags after each step. The current card is an index from 0 to 6 in the save, and it
// moves at the first start after a claimed day, not at the claim itself. NextDay therefore
// advances the clock and then restarts, and tests fetch the save again afterwards. The popup title
// and the card marks are tested apart from that cycle.
class DailyRewards : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since Start and the control rely on the profile it
    // prepares.
    ProfileTest::SetUp();
    Start();
    control = engine::GameObject::Create("daily")->AddComponent<DailyRewardControl>();
    for (int i = 0; i < 7; ++i) {
      auto* card = engine::GameObject::Create("card")->AddComponent<game::DailyRewardCard>();
      // The id equals the card's position in the control's list, which is also the index the save
      // stores.
      card->_id = i;
      // Day i pays 10 + i coins; days 0 and 6 pay 100 + i tickets on the first cycle instead.
      card->Rewards = {{nullptr, ItemName::COIN, 10 + i}};
      if (i == 0 || i == 6) card->RewardsFirstTime = {{nullptr, ItemName::TICKET_SILVER, 100 + i}};
      control->Cards.push_back(card);
    }
  }
  static int Value(ItemName n) { return game::ItemManager::GetItemValue(n); }
  void NextDay() {
    // The clock moves before the restart, so the start-up code already sees the new date.
    now = now.AddDays(1);
    Restart();
  }
  DailyRewardControl* control = nullptr;
};

TEST_F(DailyRewards, SevenDaysThenBackToDayOneWithNormalRewards) {
  // A pointer, because it is set again after each restart to follow the reloaded save.
  game::DataSaveModule* d = &game::GameManager::dataSave();
  for (int day = 0; day < 8; ++day) {
    SCOPED_TRACE(day);
    // Eight rounds go once round the seven cards and one further: round 7 gives 7 % 7 = 0, the
    // first card again.
    const int expectedCard = day % 7;
    EXPECT_EQ(d->currentDailyDay, expectedCard);
    const int coins = Value(ItemName::COIN), silver = Value(ItemName::TICKET_SILVER);
    control->OnClickClaim();
    control->OnClickClaim();  // a second tap the same day pays nothing
    // This tests the round and not the card. Rounds 0 and 7 both use card 0, but round 0 pays 100
    // tickets and round 7 pays 10 coins.
    const bool firstTime = day == 0 || day == 6;
    EXPECT_EQ(Value(ItemName::TICKET_SILVER) - silver, firstTime ? 100 + expectedCard : 0);
    EXPECT_EQ(Value(ItemName::COIN) - coins, firstTime ? 0 : 10 + expectedCard);
    EXPECT_TRUE(d->claimToday);
    EXPECT_EQ(d->DailyQuests[0].progress, 1) << "claiming completes the log-in quest";
    NextDay();
    d = &game::GameManager::dataSave();
  }
  EXPECT_TRUE(d->isResetDaily);
  // Eight claimed days have moved the index eight times, and 8 % 7 = 1.
  EXPECT_EQ(d->currentDailyDay, 1);
}

TEST_F(DailyRewards, ASkippedDayKeepsTheCard) {
  control->OnClickClaim();
  NextDay();
  EXPECT_EQ(game::GameManager::dataSave().currentDailyDay, 1);
  NextDay();  // nothing claimed on day 2
  NextDay();
  // The one claim moved the index from 0 to 1; the two days without a claim leave it there.
  EXPECT_EQ(game::GameManager::dataSave().currentDailyDay, 1);
}

TEST_F(DailyRewards, TheVideoBonusFirstPaysTheCardOncePlusOneTicket) {
  const int coins = Value(ItemName::COIN), silver = Value(ItemName::TICKET_SILVER), magic = Value(ItemName::TICKET_MAGIC);
  // Nothing is claimed yet, so the bonus pays the card as well as its own ticket and marks both as
  // taken. The later tap on claim then finds the day used up.
  control->BonusAfterVideo();
  EXPECT_EQ(Value(ItemName::TICKET_SILVER) - silver, 100) << "day one's first-cycle reward";
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC) - magic, 1);
  control->BonusAfterVideo();
  control->OnClickClaim();
  EXPECT_EQ(Value(ItemName::TICKET_SILVER) - silver, 100) << "nothing more the same day";
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC) - magic, 1);
  EXPECT_EQ(Value(ItemName::COIN), coins);
  EXPECT_TRUE(game::GameManager::dataSave().claimToday);
  EXPECT_TRUE(game::GameManager::dataSave().claimExtraToday);
  // The next day offers both again.
  NextDay();
  EXPECT_FALSE(game::GameManager::dataSave().claimExtraToday);
  control->BonusAfterVideo();
  // Card 1 has no first-cycle reward and pays 10 + 1 = 11 coins. The difference is taken from the
  // start of the test, where day one added no coins.
  EXPECT_EQ(Value(ItemName::COIN) - coins, 11);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC) - magic, 2);
}

TEST_F(DailyRewards, ClaimThenBonusPaysTheCardOnceThenOneTicket) {
  NextDay();
  // Card 2 is chosen by hand because it has no first-cycle reward, so the claim is worth 10 + 2 =
  // 12 coins.
  game::GameManager::dataSave().currentDailyDay = 2;
  const int coins = Value(ItemName::COIN), magic = Value(ItemName::TICKET_MAGIC);
  control->OnClickClaim();
  control->BonusAfterVideo();
  EXPECT_EQ(Value(ItemName::COIN) - coins, 12);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC) - magic, 1);
  // The ticket after a claim is reported with the day it was taken on.
  ASSERT_FALSE(servicestest::TestAnalytics().Resources().empty());
  // Taking the last entry is valid only because the check above stops the test on an empty list.
  const auto r = servicestest::TestAnalytics().Resources().back();
  EXPECT_EQ(r.resource_currency, "TICKET_MAGIC");
  EXPECT_EQ(r.item, "Daily_Reward_Bonus2");
  EXPECT_EQ(r.itemType, "Reward_Video");
}

TEST_F(DailyRewards, TheRibbonNamesTheTabShowing) {
  engine::GameObject* root = engine::GameObject::Create("POPUP_DAILY");
  // The popup stays inactive while it is wired up, so that its opening code first runs with the
  // tab and title in place.
  root->SetActive(false);
  auto* popup = root->AddComponent<game::POPUP_DAILY>();
  auto* tab = root->AddComponent<game::DailyTab>();
  for (const char* page : {"page_reward", "page_quests"}) {
    engine::GameObject* g = engine::GameObject::Create(page);
    g->transform()->SetParent(root->transform());
    // The order of adding sets the tab id: 0 is the reward page and 1 the quest page.
    tab->tabContentsList.push_back(g);
  }
  popup->tab = tab;
  engine::GameObject* title = engine::GameObject::Create("title");
  title->transform()->SetParent(root->transform());
  popup->tTitle = title->AddComponent<game::LocalizeUI>();
  popup->tTitle->key = "daily_reward";
  std::string shown;
  popup->tTitle->writeLabel = [&](const std::string& t) { shown = t; };
  root->SetActive(true);
  EXPECT_EQ(popup->tTitle->key, "daily_reward") << "opens on the daily reward";
  // The test database has neither key, so the label shows the key itself.
  const std::pair<int, const char*> steps[] = {{1, "daily_quests"}, {0, "daily_reward"}, {1, "daily_quests"}};
  for (auto [id, key] : steps) {
    popup->ShowTab(id);
    EXPECT_EQ(popup->tTitle->key, key) << id;
    // The key and the written text are checked separately, since a new key without a redraw would
    // leave the old title on screen.
    EXPECT_EQ(shown, key) << id;
    EXPECT_EQ(tab->tabContentsList[static_cast<size_t>(id)]->activeSelf(), true);
  }
  // Opened again: back on the reward tab with its own title.
  root->SetActive(false);
  // The last step left the quest tab showing, so this proves that opening resets the tab and does
  // not just keep it.
  root->SetActive(true);
  EXPECT_EQ(shown, "daily_reward");
}

TEST(DailyRewardCards, HighlightAndClaimedMark) {
  // Card i, current card d, claimed today c.
  struct Case {
    int i, d;
    bool c, highlight, claimed;
  } cases[] = {{2, 2, false, true, false}, {2, 2, true, false, true}, {1, 2, false, false, true},
               {3, 2, false, false, false}, {0, 0, false, true, false}};
  for (const Case& k : cases) {
    // The current card is highlighted until it is claimed. A card counts as claimed when it lies
    // before the current one, or is the current one and today's claim is made: card 1 with current
    // 2 is marked, card 3 is not.
    EXPECT_EQ(game::DailyRewardCard::Highlight(k.i, k.d, k.c), k.highlight) << k.i << k.d << k.c;
    EXPECT_EQ(game::DailyRewardCard::ClaimedMark(k.i, k.d, k.c), k.claimed) << k.i << k.d << k.c;
  }
}

}  // namespace
