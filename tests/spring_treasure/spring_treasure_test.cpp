// The weekly spring treasure on an injected clock: seven event days and one day off on 8-day periods, the ladder
// restarting with each new event, and its steps taken in order (free ones by a tap, bought ones by a purchase).

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/profile/time_count_manager.h"
#include "game/purchase_link/product_purchase.h"
#include "game/spring_treasure/popup_spring_treasure.h"
#include "game/spring_treasure/spring_treasure_item.h"
#include "game/spring_treasure/spring_treasure_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::DateTime;
using game::ItemName;
using game::SpringTreasureManager;
using game::SpringTreasureTimeStatus;

// Tests the event calendar apart from the ladder of rewards. ComputeSeason and StatusAt get the
// time as an argument, so their cases need no manager; the fixture tests move the injected clock,
// restart the game and start a new manager. The season's dates sit in static members of the
// manager, and the place on the ladder is a step number in the save, so it outlives a restart
// until a new event sets it back to 0. The popup shows a window of three slots that starts at the
// next step.
constexpr int64_t kDay = DateTime::kTicksPerDay;

TEST(SpringTreasureDates, AFreshRecordLandsInTheEightDayPeriodOfToday) {
  const DateTime now = DateTime::FromParts(2027, 3, 15, 10, 30);
  // Start and end of 0 stand for a record that has seen no event yet.
  const auto s = SpringTreasureManager::ComputeSeason(0, 0, now);
  EXPECT_TRUE(s.newEvent);
  EXPECT_EQ(s.start.Ticks() % (8 * kDay), 0) << "periods are counted from 0001-01-01";
  EXPECT_LE(s.start, now);
  EXPECT_LT(now, s.next);
  EXPECT_EQ(s.end - s.start, 7 * kDay);
  EXPECT_EQ(s.next - s.start, 8 * kDay);
}

TEST(SpringTreasureDates, SevenEventDaysOneDayOffThenANewEvent) {
  // Day 736000, a multiple of eight, so the recorded start lies on a period boundary.
  const DateTime start = DateTime::FromTicks(8 * kDay * 92000);
  const int64_t s0 = start.Ticks(), e0 = start.AddTicks(7 * kDay).Ticks();
  struct Case {
    double days;
    SpringTreasureTimeStatus status;
    bool newEvent;
  } cases[] = {{0, SpringTreasureTimeStatus::IN_EVENT, false},        {3.5, SpringTreasureTimeStatus::IN_EVENT, false},
               {6.99, SpringTreasureTimeStatus::IN_EVENT, false},     {7, SpringTreasureTimeStatus::WAITING_NEXT_SEASON, false},
               {7.9, SpringTreasureTimeStatus::WAITING_NEXT_SEASON, false}, {8, SpringTreasureTimeStatus::ERROR, false},
               {8.01, SpringTreasureTimeStatus::IN_EVENT, true},      {15.5, SpringTreasureTimeStatus::WAITING_NEXT_SEASON, true},
               {40.2, SpringTreasureTimeStatus::IN_EVENT, true},      {-1, SpringTreasureTimeStatus::ERROR, false}};
  // The end is exclusive: day 7 is already the day off. The next event needs a time strictly past
  // day 8, so exactly 8 gives ERROR, as does a clock set before the start.
  for (const Case& c : cases) {
    const DateTime now = start.AddDays(c.days);
    // Missed periods are skipped in one step: 40.2 days on, the new event starts at day 40; at
    // 15.5 it starts at day 8, and 7.5 days into it is again the day off.
    const auto s = SpringTreasureManager::ComputeSeason(s0, e0, now);
    EXPECT_EQ(SpringTreasureManager::StatusAt(s, now), c.status) << c.days;
    EXPECT_EQ(s.newEvent, c.newEvent) << c.days;
    EXPECT_EQ((s.start.Ticks() - s0) % (8 * kDay), 0) << c.days;
  }
}

TEST(SpringTreasureDates, TheAdvertisedDatesReadDayMonthYearAndFallBackToTheFirstDate) {
  struct Case {
    const char* text;
    DateTime expected;
  } cases[] = {{"01/03/2027", DateTime::FromParts(2027, 3, 1)}, {"31/05/2027", DateTime::FromParts(2027, 5, 31)},
               {"29/02/2028", DateTime::FromParts(2028, 2, 29)}, {"29/02/2027", DateTime()},
               {"2027-03-01", DateTime()},  {"", DateTime()}, {"01/13/2027", DateTime()}, {"01/03/2027x", DateTime()}};
  // 29/02 is valid in 2028, a leap year, but not in 2027. The whole text must match, so one
  // trailing letter fails it.
  for (const Case& c : cases) {
    // A new capture for each row, so a message logged by an earlier row cannot count for this one.
    enginetest::LogCapture log;
    EXPECT_EQ(game::SpringTreasureRewardDatabase::Parse(c.text, "DateStart"), c.expected) << c.text;
    EXPECT_EQ(log.Contains("Không thể chuyển đổi chuỗi thành đối tượng DateTime."), c.expected == DateTime()) << c.text;
  }
}

class SpringTreasure : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Start();
    game::ProductPurchase::SetBuy({});
  }
  // A manager started as the home scene starts it.
  SpringTreasureManager* StartManager() {
    // Destroyed at once, so the old and the new manager are never alive together.
    if (manager) engine::GameObject::DestroyImmediate(manager->gameObject());
    manager = engine::GameObject::Create("SpringTreasureManager")->AddComponent<SpringTreasureManager>();
    return manager;
  }
  // A popup of three slots.
  game::POPUP_SPRING_TREASURE* MakePopup() {
    engine::GameObject* root = engine::GameObject::Create("POPUP_SPRING_TREASURE");
    auto* popup = root->AddComponent<game::POPUP_SPRING_TREASURE>();
    for (int k = 0; k < 3; ++k) {
      engine::GameObject* o = engine::GameObject::Create("step_" + std::to_string(k));
      o->transform()->SetParent(root->transform());
      auto* item = o->AddComponent<game::SpringTreasureItem>();
      item->bClaim = Button(o, "claim");
      item->bIAP = Button(o, "buy");
      popup->Items.push_back(item);
      // One position for each slot, in the same order as Items: 0, -300 and -600.
      popup->AllItemsPos.push_back({0, -300.0f * k});
    }
    return popup;
  }
  static engine::ui::Button* Button(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform()->SetParent(parent->transform());
    return o->AddComponent<engine::ui::Button>();
  }
  // The step to be taken next, not the last one taken. It is read from the save on each call, so
  // it stays right after a restart.
  static int Next() { return game::GameManager::dataSave().endlessTreasureCurrentRewardID; }
  SpringTreasureManager* manager = nullptr;
};

TEST_F(SpringTreasure, TheLadderKeepsItsPlaceThroughTheDayOffAndRestartsWithTheNextEvent) {
  StartManager();
  EXPECT_EQ(SpringTreasureManager::TimeStatus(), SpringTreasureTimeStatus::IN_EVENT) << "the period holds today";
  ASSERT_NE(game::TimeCountManager::GetTimeCountModule(game::TimeCountName::Spring_Treasure), nullptr);
  // Copied, because starting a manager in a later period changes the static date.
  const DateTime end = SpringTreasureManager::DateEnd;
  SpringTreasureManager::OnRewardItem().Raise(0);
  SpringTreasureManager::OnRewardItem().Raise(1);
  EXPECT_EQ(Next(), 2);
  // The day off: no countdown, the ladder stays.
  now = end.AddSeconds(3600);
  Restart();
  StartManager();
  EXPECT_EQ(SpringTreasureManager::TimeStatus(), SpringTreasureTimeStatus::WAITING_NEXT_SEASON);
  EXPECT_EQ(game::TimeCountManager::GetTimeCountModule(game::TimeCountName::Spring_Treasure), nullptr);
  EXPECT_EQ(Next(), 2);
  // The first start after the day off: a new event from step 0.
  now = end.AddDays(1).AddSeconds(60);
  Restart();
  StartManager();
  EXPECT_EQ(SpringTreasureManager::TimeStatus(), SpringTreasureTimeStatus::IN_EVENT);
  EXPECT_EQ(Next(), 0);
  // The event starts on the period boundary, not at the moment the game was opened.
  EXPECT_EQ(SpringTreasureManager::DateStart, end.AddDays(1));
  // The start is stored as ticks, so a later run can tell whether the event it finds is the same
  // one.
  EXPECT_EQ(game::GameManager::dataSave().endlessTimeSub, SpringTreasureManager::DateStart.Ticks());
}

TEST_F(SpringTreasure, StepsAreTakenInOrderFreeByATapBoughtByAPurchase) {
  StartManager();
  // Set before the popup is made, so its slots show these steps. The amounts all differ, so the
  // coin total tells which steps have paid.
  manager->data.Datas = {{false, "", {{nullptr, ItemName::COIN, 5}}},
                         {true, "endless_1", {{nullptr, ItemName::COIN, 50}}},
                         {false, "", {{nullptr, ItemName::COIN, 7}}},
                         {true, "endless_1", {{nullptr, ItemName::COIN, 500}}}};
  game::POPUP_SPRING_TREASURE* popup = MakePopup();
  Frames(1);
  auto coins = [] { return game::ItemManager::GetItemValue(ItemName::COIN); };
  const int c0 = coins();
  EXPECT_EQ(popup->Items[0]->itemID, 0);
  EXPECT_FALSE(popup->Items[1]->bClaim->gameObject()->activeSelf()) << "a bought step shows its buy button";
  EXPECT_FALSE(popup->Items[2]->bClaim->interactable()) << "a later step is locked";
  // Calls the handler directly, past the disabled button, to show that the item itself refuses a
  // step out of turn.
  popup->Items[2]->OnClickClaim();
  EXPECT_EQ(coins(), c0) << "a later step does not pay";
  popup->Items[0]->OnClickClaim();
  EXPECT_EQ(coins(), c0 + 5);
  EXPECT_EQ(Next(), 1);
  // Slots are reused: slot 0 now stands for step 1, so the following taps on Items[0] always mean
  // the next step.
  EXPECT_EQ(popup->Items[0]->itemID, 1) << "the ladder moved up";
  popup->Items[0]->OnClickClaim();
  EXPECT_EQ(coins(), c0 + 5) << "a bought step is not taken by a tap";
  // The same product stands on a later step too: only the next step pays.
  game::ProductPurchase::OnPurchaseSuccess().Raise("endless_1");
  // The product is on steps 1 and 3, but only step 1 pays: 5 + 50 = 55.
  EXPECT_EQ(coins(), c0 + 55);
  EXPECT_EQ(Next(), 2);
  popup->Items[0]->OnClickClaim();
  game::ProductPurchase::OnPurchaseSuccess().Raise("endless_1");
  // The tap took the free step 2 for 7 coins and the purchase took step 3 for 500: 55 + 7 + 500 =
  // 562.
  EXPECT_EQ(coins(), c0 + 562);
  EXPECT_EQ(Next(), 4);
  // Past the last step nothing is shown.
  for (game::SpringTreasureItem* item : popup->Items) EXPECT_FALSE(item->gameObject()->activeSelf());
}

}  // namespace
