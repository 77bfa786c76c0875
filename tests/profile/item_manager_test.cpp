// The wallet: counted and unlock items, change notices, analytics reports, exchanges and older records.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json.h"
#include "tests/profile/profile_test.h"

namespace {

using game::ItemManager;
using game::ItemName;
using game::ItemSourceType;
using game::LumAnalytics;

// These tests drive the static ItemManager wallet and compare what one call leaves in four places:
// the value read back, the change notices, the captured analytics reports and the stored text. The
// fixture loads a record, empties the analytics capture and then subscribes, so each test begins
// with no reports or notices of its own. SetItemValue announces its change but sends no report,
// which is why some tests clear the notices after arranging a balance. Exchanges take the price at
// once and grant a frame later, so those tests must advance frames before they read the goods.
class ItemManagerTest : public profiletest::ProfileTest {
 protected:
  // Subscribing comes last, so anything announced while the record loads stays out of the list of
  // changes.
  void SetUp() override {
    ProfileTest::SetUp();
    Start();
    servicestest::TestAnalytics().Clear();
    m_handle = ItemManager::OnItemValueChanged.Subscribe(
        [this](ItemName name, int32_t before, int32_t after) { changes.emplace_back(name, before, after); });
  }
  // The event is static and outlives the fixture, while the callback holds a pointer to it.
  // Without this unsubscribe, a later test's change would write into a destroyed object.
  void TearDown() override {
    ItemManager::OnItemValueChanged.Unsubscribe(m_handle);
    ProfileTest::TearDown();
  }
  // Reads the saved text rather than the record in memory, so a test can tell that a change was
  // really written out.
  std::string Stored() const { return store->GetString(game::GameManager::kDataKey); }

  // One entry per notice in the order raised: the item, the value before and the value after.
  std::vector<std::tuple<ItemName, int32_t, int32_t>> changes;

 private:
  engine::EventHandle m_handle = 0;
};

// The text in what becomes the test's name suffix, so it must be unique in the table and hold only
// letters and digits, as GoogleTest requires.
struct RaiseCase {
  const char* what;
  int32_t start;
  int32_t raise;
  int32_t expect;
};

class RaiseTable : public ItemManagerTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseTable, CountsNeverGoBelowZero) {
  const RaiseCase& c = GetParam();
  ItemManager::SetItemValue(ItemName::COIN, c.start);
  // Setting the start value raised a notice of its own, which would break the count of exactly one
  // below.
  changes.clear();
  ItemManager::RaiseItem(ItemName::COIN, c.raise, "shop", ItemSourceType::Purchase, "x");
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), c.expect);
  // A raise of 0 must announce too: the zero case expects a single notice from 30 to 30.
  ASSERT_EQ(changes.size(), 1u);
  // The notice carries the value after limiting. For the overspend, 30 - 50 is announced as 30 to
  // 0, not as 30 to -20.
  EXPECT_EQ(changes[0], std::make_tuple(ItemName::COIN, c.start, c.expect));
  // The record names an item by its number, 2 for COIN, and is written without spaces. No save is
  // requested here, so the raise itself must have stored the new count.
  EXPECT_NE(Stored().find("{\"name\":2,\"value\":" + std::to_string(c.expect)), std::string::npos);
}

// The saturating case would reach 2,147,484,000, which is 353 past the int32_t maximum. The count
// must stop at 2,147,483,647 instead of wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(Wallet, RaiseTable,
                         ::testing::Values(RaiseCase{"grant", 10, 5, 15}, RaiseCase{"spend", 30, -20, 10},
                                           RaiseCase{"overspend", 30, -50, 0}, RaiseCase{"zero", 30, 0, 30},
                                           RaiseCase{"saturates", 2'147'483'000, 1'000, 2'147'483'647}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ItemManagerTest, OverspendReportsTheSpendWithBalanceZero) {
  ItemManager::SetItemValue(ItemName::COIN, 30);
  // The report takes its level from the record and sends it as text, hence "7" below.
  game::GameManager::dataSave().level = 7;
  servicestest::TestAnalytics().Clear();
  ItemManager::RaiseItem(ItemName::COIN, -50, "booster_hammer", ItemSourceType::Exchange, "hammerStr");
  ASSERT_EQ(servicestest::TestAnalytics().Resources().size(), 1u);
  const auto r = servicestest::TestAnalytics().Resources()[0];
  EXPECT_FALSE(r.earn);
  EXPECT_EQ(r.level, "7");
  EXPECT_EQ(r.level_mode, "");
  EXPECT_EQ(r.resource_currency, "COIN");
  // The report gives the amount asked for, -50, although only 30 coins were there to take. The
  // balance is the count after the raise.
  EXPECT_EQ(r.amount, "-50");
  EXPECT_EQ(r.balance, "0");
  EXPECT_EQ(r.item, "booster_hammer");
  EXPECT_EQ(r.itemType, "Exchange");
  // The last argument, "hammerStr", is left out of this coin spend, while the ticket claim in the
  // next test does carry its "b".
  EXPECT_EQ(r.booster, "");
}

// Five raises leave two reports. The battle pass ticket is not a tracked currency, the first coin
// raise switches tracking off with its last argument, and the second one changes nothing.
TEST_F(ItemManagerTest, OnlyTheThreeCurrenciesAreTrackedAndOnlyWhenAsked) {
  ItemManager::RaiseItem(ItemName::TICKET_MAGIC, 2, "a", ItemSourceType::Claim, "b");
  ItemManager::RaiseItem(ItemName::TICKET_SILVER, 1, "a", ItemSourceType::Reward_Video, "b");
  ItemManager::RaiseItem(ItemName::BATTLE_PASS_TICKET, 5, "a", ItemSourceType::Claim, "b");
  ItemManager::RaiseItem(ItemName::COIN, 5, "a", ItemSourceType::Claim, "b", false);
  ItemManager::RaiseItem(ItemName::COIN, 0, "a", ItemSourceType::Claim, "b");
  ASSERT_EQ(servicestest::TestAnalytics().Resources().size(), 2u);
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[0].resource_currency, "TICKET_MAGIC");
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[0].booster, "b");
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[0].balance, "2");
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[1].itemType, "Reward_Video");
}

// The sign of the amount picks the event: 5 is sent as an earn and -1 as a spend.
TEST_F(ItemManagerTest, TheAnalyticsServiceReceivesEveryReport) {
  ItemManager::RaiseItem(ItemName::COIN, 5, "a", ItemSourceType::Claim);
  ItemManager::RaiseItem(ItemName::COIN, -1, "a", ItemSourceType::Claim);
  EXPECT_EQ(servicestest::TestAnalytics().Count("resource_earn"), 1);
  EXPECT_EQ(servicestest::TestAnalytics().Count("resource_spend"), 1);
}

TEST_F(ItemManagerTest, SetItemValueOfACountedItem) {
  ItemManager::SetItemValue(ItemName::LUCKY_SPIN_PROCESS, 4);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::LUCKY_SPIN_PROCESS), 4);
  ItemManager::SetItemValue(ItemName::LUCKY_SPIN_PROCESS, -3);  // refused as 0: counts never go negative
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::LUCKY_SPIN_PROCESS), 0);
  // The notice shows the 0 that was kept, not the -3 that was asked for.
  EXPECT_EQ(changes.back(), std::make_tuple(ItemName::LUCKY_SPIN_PROCESS, 4, 0));
}

// The pass is an unlock item that is held when id 1 is in its list. Setting 1 adds that id,
// setting 0 removes it, and another value such as 5 raises no notice.
TEST_F(ItemManagerTest, MasterPassOnThenOffIsNotHeld) {
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_VIP, 1);
  EXPECT_TRUE(ItemManager::IsItemUnlocked(ItemName::BATTLE_PASS_VIP, 1));
  EXPECT_TRUE(game::GameManager::dataSave().isBattlePassVIP());
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_VIP, 0);
  EXPECT_FALSE(ItemManager::IsItemUnlocked(ItemName::BATTLE_PASS_VIP, 1));
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_VIP, 5);  // neither on nor off: nothing changes
  EXPECT_EQ(changes, (std::vector<std::tuple<ItemName, int32_t, int32_t>>{{ItemName::BATTLE_PASS_VIP, 0, 1},
                                                                           {ItemName::BATTLE_PASS_VIP, 1, 0}}));
  // The record's own flag and the wallet share one state, so setting the flag here is visible
  // through ItemManager as well.
  game::GameManager::dataSave().SetIsBattlePassVIP(true);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::BATTLE_PASS_VIP, 1), 1);
  // Holding the pass shows only in the unlocked list; the value field stays 0.
  EXPECT_NE(Stored().find("{\"name\":8,\"value\":0,\"unlocked\":[1]}"), std::string::npos);
}

TEST_F(ItemManagerTest, UnlockItemHoldsEachIdOnceAndAlwaysAnnounces) {
  ItemManager::UnlockItem(ItemName::BOARD_ID, 3);
  ItemManager::UnlockItem(ItemName::BOARD_ID, 3);
  // For an unlock item the amount is an id, so this adds board 9 and not nine boards.
  ItemManager::RaiseItem(ItemName::BOARD_ID, 9, "chest", ItemSourceType::Open_Chest);
  EXPECT_EQ(ItemManager::GetItemSaveData(ItemName::BOARD_ID)->unlocked, (std::vector<int32_t>{3, 9}));
  // The repeated unlock of 3 adds nothing to the list but is still announced, which makes three
  // notices for two ids.
  EXPECT_EQ(changes.size(), 3u);
  // Asked with an id, the value of an unlock item is 1 when that id is held and 0 when it is not.
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::BOARD_ID, 9), 1);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::BOARD_ID, 4), 0);
}

TEST_F(ItemManagerTest, UnlockingACountedItemIsRefusedWithTheErrorText) {
  enginetest::LogCapture log;
  ItemManager::UnlockItem(ItemName::COIN, 1);
  // The Vietnamese text says that COIN is not an unlock item. The match is literal, so a change of
  // wording or spacing in the log breaks this test.
  EXPECT_TRUE(log.Contains("Lỗi , item COIN không phải là item kiểu unlock"));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 0);
}

// This is the edge of the price check: 300 coins against a price of 300 must pass.
TEST_F(ItemManagerTest, ExchangeWithExactlyThePriceLeavesZeroAndGrantsNextFrame) {
  ItemManager::SetItemValue(ItemName::COIN, 300);
  EXPECT_TRUE(ItemManager::ExchangeItem(ItemName::COIN, 300, ItemName::TICKET_MAGIC, 3, "ticket_popup"));
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 0);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 0);  // the purchase arrives on the next frame
  Frames(1);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 3);
  // The payment is reported first and the granted ticket second, each as its own report.
  ASSERT_EQ(servicestest::TestAnalytics().Resources().size(), 2u);
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[0].itemType, "Exchange");
  EXPECT_EQ(servicestest::TestAnalytics().Resources()[1].resource_currency, "TICKET_MAGIC");
}

TEST_F(ItemManagerTest, ExchangeShortOfThePriceChangesNothing) {
  ItemManager::SetItemValue(ItemName::COIN, 299);
  changes.clear();
  EXPECT_FALSE(ItemManager::ExchangeItem(ItemName::COIN, 300, ItemName::TICKET_MAGIC, 3, "ticket_popup"));
  // A grant would arrive on a later frame, so checking without advancing could miss one.
  Frames(2);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 299);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 0);
  EXPECT_TRUE(changes.empty());
}

// A negative price needs its own refusal: 10 coins do cover -100, and subtracting it would raise
// the balance to 110. One negative line among the goods refuses the whole exchange, so the price
// of 5 is not taken either.
TEST_F(ItemManagerTest, ExchangeWithANegativeAmountIsRefused) {
  ItemManager::SetItemValue(ItemName::COIN, 10);
  EXPECT_FALSE(ItemManager::ExchangeItem(ItemName::COIN, -100, ItemName::TICKET_MAGIC, 3, "x"));
  EXPECT_FALSE(ItemManager::ExchangeItems(ItemName::COIN, 5, {{nullptr, ItemName::TICKET_MAGIC, -3}}, "x"));
  Frames(1);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 10);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 0);
}

TEST_F(ItemManagerTest, ExchangeItemsRaisesEveryLineNextFrame) {
  ItemManager::SetItemValue(ItemName::TICKET_SILVER, 5);
  // The goods may mix both kinds of item. The 50 is a count of coins, while the 2 is the id of a
  // screw to unlock.
  EXPECT_TRUE(ItemManager::ExchangeItems(game::ItemRewardModule{nullptr, ItemName::TICKET_SILVER, 5},
                                         {{nullptr, ItemName::COIN, 50}, {nullptr, ItemName::SCREW_ID, 2}}, "bundle"));
  Frames(1);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 50);
  EXPECT_TRUE(ItemManager::IsItemUnlocked(ItemName::SCREW_ID, 2));
}

// The list form takes no tracking argument here, yet each of the two currency lines sends its own
// report.
TEST_F(ItemManagerTest, RewardListsRaiseEveryLineTracked) {
  ItemManager::RaiseItem(std::vector<game::ItemRewardModule>{{nullptr, ItemName::COIN, 20},
                                                             {nullptr, ItemName::TICKET_MAGIC, 1}},
                         "win", ItemSourceType::Claim, "");
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 20);
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 1);
  EXPECT_EQ(servicestest::TestAnalytics().Resources().size(), 2u);
}

TEST_F(ItemManagerTest, OlderRecordGainsAMissingEntryOnFirstLookUp) {
  // Writing straight to the store replaces the saved text, and the restart then drops the record
  // in memory so that this text is read.
  store->SetString(game::GameManager::kDataKey,
                   R"({"Items": [{"name": 0, "value": 4}, {"name": 2, "value": 9}], "lastDay": 1})");
  game::DataSaveModule& d = Restart();
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 9);
  // Binding looked every catalogue item up; the badge entry was appended with 0 (after the old entries).
  bool found = false;
  for (size_t i = 0; i < d.Items.size(); ++i) {
    if (d.Items[i].name == ItemName::DAILY_QUEST_BADGE) {
      found = true;
      // The two old entries keep positions 0 and 1, so an added one can stand at 2 at the
      // earliest.
      EXPECT_GE(i, 2u);
      EXPECT_EQ(d.Items[i].value, 0);
    }
  }
  EXPECT_TRUE(found);
  // Two entries were stored and eleven were added. This total has to change when the catalogue
  // gains or loses an item.
  EXPECT_EQ(d.Items.size(), 13u);
}

// Id 0 stands for no id, and a counted item such as COIN has no unlocked ids, so both questions
// answer false.
TEST_F(ItemManagerTest, IsItemUnlockedWithoutAnIdIsFalse) {
  EXPECT_FALSE(ItemManager::IsItemUnlocked(ItemName::BACKGROUND_ID, 0));
  EXPECT_FALSE(ItemManager::IsItemUnlocked(ItemName::COIN, 1));
}

TEST_F(ItemManagerTest, AnUnknownItemCodeIsRefusedAtTheCatalogue) {
  enginetest::LogCapture log;
  // The cast forces in a code that the catalogue does not list. Raising it must log and announce
  // nothing, and reading it must give 0.
  ItemManager::RaiseItem(static_cast<ItemName>(40), 5, "x", ItemSourceType::Claim);
  EXPECT_EQ(ItemManager::GetItemValue(static_cast<ItemName>(40)), 0);
  EXPECT_TRUE(log.Contains("not in the catalogue"));
  EXPECT_TRUE(changes.empty());
}

}  // namespace
