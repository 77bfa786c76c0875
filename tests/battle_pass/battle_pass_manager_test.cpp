// The battle pass on an injected clock: seasons and the waiting day, resets, tickets and levelling up, claims,
// the master pass, the bank and the ticket price.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/profile/item_manager.h"
#include "game/profile/time_count_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::BattlePassDatabase;
using game::BattlePassManager;
using game::BattlePassTimeStatus;
using game::DateTime;
using game::ItemManager;
using game::ItemName;

// Four levels of 10, 20, 30 and 40 tickets; a 15-day season.
BattlePassDatabase SmallTable() {
  BattlePassDatabase db;
  for (int i = 0; i < 4; ++i) {
    game::BattlePassRewardModule r;
    // Rows count from 0 and the pass starts at level 1, so row 0 is reached from the start. The
    // need of level n is the requestValue of row n: level 1 needs 20 tickets, and the 10 of row 0
    // are not asked for in these tests.
    r.Level = i;
    r.requestValue = 10 * (i + 1);
    // Amounts differ from row to row, so a test can tell from the balance which rows were paid.
    r.FreeReward = {ItemName::COIN, 100 + i};
    r.VIPReward = {ItemName::TICKET_MAGIC, 1 + i};
    db.Rewards.push_back(r);
  }
  return db;
}

class BattlePassTest : public profiletest::ProfileTest {
 protected:
  // The manager keeps its table, purchase callback and status in statics that outlive a test, so
  // each is put back here after the base reset.
  void ResetEngine() override {
    profiletest::ProfileTest::ResetEngine();
    BattlePassManager::SetDatabase(SmallTable());
    // Drops a callback left by an earlier test. One of them captures a local vector by reference,
    // which must not be used once that test has ended.
    BattlePassManager::SetMasterPassPurchase({});
    BattlePassManager::TimeStatus = BattlePassTimeStatus::IN_EVENT;
  }
  /// A start of the app: the record loads, then the pass sets its season up.
  void Launch() {
    // The record has to be loaded before the component is created, because the season setup works
    // from the saved values.
    Start();
    manager = engine::GameObject::Create("BattlePass")->AddComponent<BattlePassManager>();
  }
  BattlePassManager* manager = nullptr;
};

TEST_F(BattlePassTest, FirstStartOpensASeasonFromTodayAtMidnight) {
  Launch();
  EXPECT_EQ(BattlePassManager::TimeStartEvent, DateTime::FromParts(2027, 3, 15));
  EXPECT_EQ(BattlePassManager::TimeEndEvent, DateTime::FromParts(2027, 3, 30));
  // One waiting day follows the 15 days of play, so a full cycle is 16 days: 15 March, end on the
  // 30th, next start on the 31st.
  EXPECT_EQ(BattlePassManager::TimeNextEvent, DateTime::FromParts(2027, 3, 31));
  EXPECT_EQ(BattlePassManager::TimeStatus, BattlePassTimeStatus::IN_EVENT);
  EXPECT_EQ(BattlePassManager::Level(), 1);
  EXPECT_EQ(BattlePassManager::Tickets(), 0);
  // A row is claimable once its index is below the level: at level 1 that is row 0 but not row 1.
  EXPECT_TRUE(BattlePassManager::CanClaim(0, false));
  EXPECT_FALSE(BattlePassManager::CanClaim(1, false));
  // The season's end counts down from now (10:30): 14 days 13.5 hours.
  game::TimeCountModule* end = game::TimeCountManager::GetTimeCountModule(game::TimeCountName::Battle_Pass);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->timeRemain, 14 * 86400 + 13 * 3600 + 1800);
}

TEST_F(BattlePassTest, MasterRewardsOnlyAfterTheUnlockAndEveryClaimOnlyOnce) {
  Launch();
  const int coins = ItemManager::GetItemValue(ItemName::COIN);
  EXPECT_FALSE(BattlePassManager::CanClaim(0, true));
  EXPECT_EQ(BattlePassManager::GetNoti(true), 0);
  EXPECT_FALSE(BattlePassManager::ClaimReward(0, true));
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 0) << "a refused master claim pays nothing";

  EXPECT_TRUE(BattlePassManager::ClaimReward(0, false));
  EXPECT_FALSE(BattlePassManager::ClaimReward(0, false)) << "a second claim is refused";
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), coins + 100);

  int unlocked = 0;
  auto h = BattlePassManager::OnMasterPassUnlocked.Subscribe([&] { ++unlocked; });
  BattlePassManager::UnlockMasterPass();
  // The event is static and the handler holds a reference to a local counter, so it must be
  // removed before the test returns.
  BattlePassManager::OnMasterPassUnlocked.Unsubscribe(h);
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(BattlePassManager::GetNoti(true), 1);
  EXPECT_TRUE(BattlePassManager::ClaimReward(0, true));
  EXPECT_FALSE(BattlePassManager::ClaimReward(0, true));
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 1);
  // Claims survive a restart of the app.
  Restart();
  // For these calls true means already claimed, the opposite sense of CanClaim.
  EXPECT_TRUE(BattlePassManager::GetBattlePassRewardStatus(0, false));
  EXPECT_TRUE(BattlePassManager::GetBattlePassRewardStatus(0, true));
}

TEST_F(BattlePassTest, BuyingThePassGoesThroughThePurchaseServiceOnly) {
  Launch();
  EXPECT_FALSE(BattlePassManager::BuyMasterPass()) << "no purchase service";
  EXPECT_FALSE(BattlePassManager::HasMasterPass());
  std::vector<std::string> asked;
  // This service only notes the product id and never reports a finished purchase, which is why the
  // pass must still be locked afterwards.
  BattlePassManager::SetMasterPassPurchase([&](const std::string& id) { asked.push_back(id); });
  EXPECT_TRUE(BattlePassManager::BuyMasterPass());
  EXPECT_EQ(asked, std::vector<std::string>{"master_pass"});
  EXPECT_FALSE(BattlePassManager::HasMasterPass()) << "starting a purchase unlocks nothing";
}

TEST_F(BattlePassTest, ASurplusLevelsUpOncePerFrameAndKeepsTheRemainder) {
  Launch();
  // Level 1 needs 20, level 2 needs 30: 55 tickets take the pass to level 3 with 5 left.
  BattlePassManager::RaiseBattlePassTicket(55);
  EXPECT_EQ(BattlePassManager::Level(), 2) << "the first level comes at once";
  Frames(1);
  EXPECT_EQ(BattlePassManager::Level(), 3);
  Frames(3);
  EXPECT_EQ(BattlePassManager::Level(), 3) << "level 3 is the last; its tickets stop at its need";
  // 55 less 20 for level 1 and 30 for level 2 leaves 5. Further frames change nothing, since 5 is
  // short of the 40 that level 3 needs.
  EXPECT_EQ(BattlePassManager::Tickets(), 5);
  // The bank counts tickets as they are earned, so those spent on levelling up stay in it.
  EXPECT_EQ(game::GameManager::dataSave().battlePasssBankProgress, 55);
  EXPECT_EQ(BattlePassManager::GetNoti(false), 4) << "the last row counts as soon as it is reached";
  EXPECT_FALSE(BattlePassManager::CanClaim(3, false)) << "but is claimable only when full";
  BattlePassManager::RaiseBattlePassTicket(100);
  // Only 35 of the 100 fit: 5 + 35 reaches the need of 40 and the surplus is dropped, giving a
  // bank of 55 + 35 = 90.
  EXPECT_EQ(BattlePassManager::Tickets(), 40);
  EXPECT_TRUE(BattlePassManager::IsCompleteBattlePass());
  EXPECT_TRUE(BattlePassManager::CanClaim(3, false));
  EXPECT_EQ(game::GameManager::dataSave().battlePasssBankProgress, 90) << "only the 35 that counted go to the bank";
}

TEST_F(BattlePassTest, TheWaitingDayEarnsNothingAndTheNextSeasonResetsEverything) {
  Launch();
  BattlePassManager::RaiseBattlePassTicket(25);
  // The 25 tickets pay the 20 of level 1 and leave 5, the remainder checked again in the waiting
  // day.
  Frames(2);
  BattlePassManager::UnlockMasterPass();
  ASSERT_EQ(BattlePassManager::Level(), 2);
  // The day after the season's 15 days.
  SetNow(2027, 3, 30, 9, 0);
  Restart();
  // Setup is called by hand after the restart, so that the status is worked out from the loaded
  // dates and the new time.
  BattlePassManager::SetupSeason();
  EXPECT_EQ(BattlePassManager::TimeStatus, BattlePassTimeStatus::WAITING_NEXT_SEASON);
  BattlePassManager::RaiseBattlePassTicket(10);
  EXPECT_EQ(BattlePassManager::Tickets(), 5) << "nothing is earned while waiting";
  EXPECT_EQ(BattlePassManager::Level(), 2) << "the pass is kept through the waiting day";

  int seasons = 0;
  auto h = BattlePassManager::OnStartNextSeason.Subscribe([&] { ++seasons; });
  SetNow(2027, 3, 31, 0, 0);
  BattlePassManager::StartNextBattlePassSeason();
  BattlePassManager::OnStartNextSeason.Unsubscribe(h);
  EXPECT_EQ(seasons, 1);
  EXPECT_EQ(BattlePassManager::TimeStatus, BattlePassTimeStatus::IN_EVENT);
  EXPECT_EQ(BattlePassManager::TimeStartEvent, DateTime::FromParts(2027, 3, 31));
  EXPECT_EQ(BattlePassManager::Level(), 1);
  EXPECT_EQ(BattlePassManager::Tickets(), 0);
  EXPECT_FALSE(BattlePassManager::HasMasterPass());
  // A new season clears the bank and the claims along with level, tickets and master pass, so a
  // bank left unclaimed does not carry over.
  EXPECT_EQ(game::GameManager::dataSave().battlePasssBankProgress, 0);
  EXPECT_FALSE(BattlePassManager::GetBattlePassRewardStatus(0, false));
}

TEST_F(BattlePassTest, TheNextSeasonCountdownStartsTheSeason) {
  Launch();
  SetNow(2027, 3, 30, 23, 59);
  BattlePassManager::SetupSeason();
  game::TimeCountModule* next =
      game::TimeCountManager::GetTimeCountModule(game::TimeCountName::Battle_Pass_Next_Season);
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(next->timeRemain, 60);
  // One minute before midnight leaves 60 seconds, and each step takes one. The countdown running
  // out is what starts the season here; the test makes no direct call for it.
  for (int i = 0; i < 60; ++i) game::TimeCountManager::Step();
  EXPECT_EQ(BattlePassManager::TimeStartEvent, DateTime::FromParts(2027, 3, 31));
  // The start is also written to the save as ticks, so the next launch works from the new season
  // and not the finished one.
  EXPECT_EQ(game::DateTime::FromTicks(game::GameManager::dataSave().timeStartBattlePassEvent),
            DateTime::FromParts(2027, 3, 31));
}

TEST_F(BattlePassTest, MissedSeasonsResetOnceEachAndLandInTheCurrentOne) {
  Launch();
  BattlePassManager::RaiseBattlePassTicket(25);
  Frames(2);
  ASSERT_EQ(BattlePassManager::Level(), 2);
  // Three seasons of 16 days later, a week into the fourth.
  SetNow(2027, 5, 9, 8, 0);  // 2027-03-15 + 48 days is 2027-05-02
  Restart();
  BattlePassManager::SetupSeason();
  // The start stays on the 16-day grid, 3 × 16 = 48 days after the first one, and does not move to
  // the day the player returns.
  EXPECT_EQ(BattlePassManager::TimeStartEvent, DateTime::FromParts(2027, 3, 15).AddDays(48));
  EXPECT_EQ(BattlePassManager::TimeStatus, BattlePassTimeStatus::IN_EVENT);
  EXPECT_EQ(BattlePassManager::Level(), 1);
  EXPECT_EQ(BattlePassManager::Tickets(), 0);
}

TEST_F(BattlePassTest, BankAndTicketPrices) {
  Launch();
  struct PriceCase {
    int tickets, price;
  };
  // Level 1 needs 20 tickets: 13 held leave 7 (2.8 → 3 coins), 15 leave 5 (2), 19 leave 1 (0.4 → 0).
  for (PriceCase c : {PriceCase{13, 3}, PriceCase{15, 2}, PriceCase{19, 0}}) {
    // Sets the held tickets directly, without the levelling and bank counting that
    // RaiseBattlePassTicket brings, so each price is taken at level 1.
    ItemManager::SetItemValue(ItemName::BATTLE_PASS_TICKET, c.tickets);
    EXPECT_EQ(BattlePassManager::TicketPrice(), c.price) << c.tickets;
  }
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_TICKET, 13);
  // With 13 tickets held the missing 7 cost 3 coins, so 2 coins are one too few, and 10 leave the
  // 7 checked below.
  ItemManager::SetItemValue(ItemName::COIN, 2);
  EXPECT_FALSE(BattlePassManager::BuyMissingTickets(1)) << "coins short";
  ItemManager::SetItemValue(ItemName::COIN, 10);
  EXPECT_TRUE(BattlePassManager::BuyMissingTickets(1));
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 7);
  EXPECT_EQ(BattlePassManager::Level(), 2);

  game::DataSaveModule& d = game::GameManager::dataSave();
  d.battlePasssBankProgress = 99;
  // The status is set by hand to reach the waiting day without moving the clock or setting the
  // season up again.
  BattlePassManager::TimeStatus = BattlePassTimeStatus::WAITING_NEXT_SEASON;
  EXPECT_FALSE(BattlePassManager::IsBankClaimable()) << "below 100 tickets the bank pays nothing";
  d.battlePasssBankProgress = 250;
  EXPECT_TRUE(BattlePassManager::IsBankClaimable());
  EXPECT_FALSE(BattlePassManager::ClaimBank()) << "the bank needs the master pass";
  BattlePassManager::UnlockMasterPass();
  const int coins = ItemManager::GetItemValue(ItemName::COIN);
  EXPECT_TRUE(BattlePassManager::ClaimBank());
  EXPECT_FALSE(BattlePassManager::ClaimBank());
  // 250 banked tickets pay 2 coins, so the 50 beyond the last full hundred add nothing.
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), coins + 2);
}

TEST_F(BattlePassTest, ClaimAllTakesEveryReachedRowOfTheFreeTrackAndTheMasterTrackOnlyWithThePass) {
  Launch();
  BattlePassManager::RaiseBattlePassTicket(25);
  Frames(2);
  ASSERT_EQ(BattlePassManager::Level(), 2);  // rows 0 and 1 reached
  EXPECT_EQ(BattlePassManager::ClaimAll(), 2);
  EXPECT_EQ(BattlePassManager::GetNoti(false), 0);
  EXPECT_EQ(BattlePassManager::ClaimAll(), 0) << "nothing is claimed twice";
  BattlePassManager::UnlockMasterPass();
  // Rows whose free reward is already taken still count on the master track, because the two
  // tracks keep separate claims.
  EXPECT_EQ(BattlePassManager::ClaimAll(), 2);
  // Rows 0 and 1 pay 1 and 2 magic tickets. Row 2 would add 3, so the sum also shows that no
  // unreached row was paid.
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 1 + 2);
}

TEST(BattlePassDatabaseText, BrokenTablesFallBackToTheBuiltInOne) {
  // Text that does not parse gives the whole built-in table of 21 rows, not an empty one.
  EXPECT_EQ(BattlePassDatabase::FromText("not json").Rewards.size(), 21u);
  EXPECT_EQ(BattlePassDatabase::FromText(R"({"eventTimeInDays":0})").eventTimeInDays, 15);
  BattlePassDatabase zero = BattlePassDatabase::FromText(R"({"Rewards":[{"requestValue":0}]})");
  ASSERT_EQ(zero.Rewards.size(), 1u);
  // A bad number is repaired in place and its row kept: a need of 0 becomes 1, as no tickets at
  // all would meet a need of 0.
  EXPECT_EQ(zero.Rewards[0].requestValue, 1);
  EXPECT_EQ(BattlePassDatabase{}.DateStartEvent(), DateTime::FromParts(2025, 1, 1));
  BattlePassDatabase bad;
  // The date is read as day/month/year. February has no 31st, so the result is the default
  // DateTime and not a day rolled over into March.
  bad.DateStart = "31/02/2025";
  EXPECT_EQ(bad.DateStartEvent(), DateTime{});
}

}  // namespace
