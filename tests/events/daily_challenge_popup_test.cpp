// The calendar popup as the home screen opens it: the month in its grid, today selected, a missed day paid in coins
// (or the shop on a shortfall) and the milestone paid once however often the popup opens.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/events/dc_day.h"
#include "game/events/dc_target.h"
#include "game/events/popup_daily_challenge.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/item_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::ItemManager;
using game::ItemName;
using game::POPUP_DAILY_CHALLENGE;
using game::PopupManager;
using game::PopupName;

// Drives the calendar popup through PopupManager on a test profile with a fixed date. Each test
// sets the date before Start, then prepares coins or won flags, and only then opens the popup,
// which reads them. Open and Close run 40 frames so the popup can settle before anything is
// checked. Results are read from the popup's fields, from the item balances and from the save,
// which outlives a closed popup and so shows whether a reward is paid again.
class CalendarPopup : public profiletest::ProfileTest {
 protected:
  POPUP_DAILY_CHALLENGE* Open() {
    PopupManager::ShowPopup(PopupName::POPUP_DAILY_CHALLENGE);
    Frames(40);
    return POPUP_DAILY_CHALLENGE::instance;
  }
  void Close() {
    PopupManager::HidePopup(PopupName::POPUP_DAILY_CHALLENGE);
    Frames(40);
  }
  // Skips hidden cells, so a day the grid does not show gives null.
  static game::Dc_day* Slot(POPUP_DAILY_CHALLENGE* p, int day) {
    for (game::Dc_day* d : p->Days)
      if (d->gameObject()->activeSelf() && d->day == day) return d;
    return nullptr;
  }
};

TEST_F(CalendarPopup, LaysOutTheMonthAndSelectsTodayForFreePlay) {
  SetNow(2026, 12, 25);  // December 2026 starts on a Tuesday
  Start();
  POPUP_DAILY_CHALLENGE* p = Open();
  ASSERT_NE(p, nullptr);
  // The longest layout puts the 1st in slot 6 of a 31-day month: 6 + 31 = 37 slots.
  ASSERT_GE(p->Days.size(), 37u);
  EXPECT_FALSE(p->Days[1]->gameObject()->activeSelf());
  // Slots count from Sunday as 0, so a Tuesday start puts day d in slot d + 1: day 31 lands in 32,
  // and 1 and 33 stay hidden.
  EXPECT_EQ(p->Days[2]->day, 1);
  EXPECT_EQ(p->Days[2]->gameObject()->name(), "dc_day_1");
  EXPECT_EQ(p->Days[32]->day, 31);
  EXPECT_FALSE(p->Days[33]->gameObject()->activeSelf());
  EXPECT_EQ(p->selectedDay, 25);
  EXPECT_EQ(game::GameManager::dataSave().currentDailyChallengeDay, 25);
  EXPECT_TRUE(p->bPlay->activeSelf());
  EXPECT_FALSE(p->stepHolder->activeSelf());
  // Later days are greyed and take no taps.
  game::Dc_day* later = Slot(p, 26);
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(later->canClick);
  // Called directly, so the refusal has to come from OnClick itself and not from how taps are
  // routed.
  later->OnClick();
  EXPECT_EQ(p->selectedDay, 25);
  EXPECT_NE(p->tMonth->text.find("2026"), std::string::npos);
}

TEST_F(CalendarPopup, AMissedDayWithTooFewCoinsSpendsNothingAndWithThirtyStartsTheChallenge) {
  SetNow(2026, 12, 25);
  Start();
  // One coin short of the price of 30.
  ItemManager::SetItemValue(ItemName::COIN, 29);
  POPUP_DAILY_CHALLENGE* p = Open();
  ASSERT_NE(p, nullptr);
  Slot(p, 3)->OnClick();
  EXPECT_EQ(p->selectedDay, 3);
  EXPECT_TRUE(p->stepHolder->activeSelf());
  EXPECT_FALSE(p->bPlay->activeSelf());
  p->PlayByCoins();
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 29);
  // No scene change has begun, so the challenge does not start unpaid.
  EXPECT_FALSE(game::LumSceneManager::Busy());
  Frames(40);
  EXPECT_FALSE(PopupManager::IsPopupShowing(PopupName::POPUP_DAILY_CHALLENGE));

  ItemManager::SetItemValue(ItemName::COIN, 30);
  // The shortfall closed the calendar, so it is opened again and day 3 chosen afresh.
  p = Open();
  Slot(p, 3)->OnClick();
  p->PlayByCoins();
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 0);
  EXPECT_EQ(game::GameManager::dataSave().currentDailyChallengeDay, 3);
  EXPECT_TRUE(game::LumSceneManager::Busy());  // on its way to the challenge scene
}

TEST_F(CalendarPopup, AMilestoneReachedPaysOnceHoweverOftenThePopupOpens) {
  SetNow(2026, 12, 25);
  game::DataSaveModule& save = Start();
  // Day d is stored at index d - 1. The flags are set before opening, as if the days had been won
  // earlier.
  for (int d = 1; d <= 7; ++d) save.allDailyChallengeStatus[static_cast<size_t>(d - 1)] = true;
  // Starting balances, so the checks measure what was paid whatever the profile began with.
  const int coins = ItemManager::GetItemValue(ItemName::COIN);
  const int tickets = ItemManager::GetItemValue(ItemName::TICKET_MAGIC);
  POPUP_DAILY_CHALLENGE* p = Open();
  ASSERT_NE(p, nullptr);
  ASSERT_GE(p->Targets.size(), 3u);
  ASSERT_EQ(p->Targets[2]->targetValue, 7);
  // 7 is exactly the second target after the zero one, and each step fills a fifth of the bar.
  EXPECT_NEAR(p->iTargetProgress->fillAmount, 0.4f, 1e-5);
  EXPECT_TRUE(p->Targets[2]->tick->activeSelf());
  Frames(300);  // the flying icons land
  const int paidCoins = ItemManager::GetItemValue(ItemName::COIN) - coins;
  const int paidTickets = ItemManager::GetItemValue(ItemName::TICKET_MAGIC) - tickets;
  // The reward may be coins or tickets, so their sum is checked.
  EXPECT_GT(paidCoins + paidTickets, 0);
  EXPECT_TRUE(save.allDailyChallengeRewardStatus[2]);
  Close();
  Open();
  // Waits as long as the first time, so a second payment would have arrived before the balances
  // are compared.
  Frames(300);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN) - coins, paidCoins);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC) - tickets, paidTickets);
  // The paid flag is in the stored record.
  EXPECT_TRUE(Restart().allDailyChallengeRewardStatus[2]);
}

}  // namespace
