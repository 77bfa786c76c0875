// VIP on the game clock: buying, extending, expiry across day boundaries, the daily claim, and a clock set back.

#include <gtest/gtest.h>

#include "game/profile/vip_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::DateTime;
using game::ItemName;
using game::VIPManager;
using game::VipType;

class Vip : public profiletest::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Start();
  }
  static int Tickets(ItemName n) { return game::ItemManager::GetItemValue(n); }
  void Later(double days) {
    now = now.AddDays(days);
  }
};

TEST_F(Vip, SetupHoldsOneNeverActiveEntryPerKind) {
  const auto& dict = VIPManager::VIPsDict();
  EXPECT_EQ(dict.size(), 4u);
  for (VipType t : {VipType::VIP3, VipType::VIP7, VipType::VIP30}) {
    EXPECT_FALSE(VIPManager::IsVIP(t));
    EXPECT_FALSE(VIPManager::CanClaimDailyReward(t));
  }
  EXPECT_FALSE(VIPManager::IsVIP());
}

TEST_F(Vip, EachKindRunsItsDaysAndEndsExactlyThen) {
  struct Case {
    VipType type;
    int days;
  };
  for (const Case& c : {Case{VipType::VIP3, 3}, Case{VipType::VIP7, 7}, Case{VipType::VIP30, 30}}) {
    SCOPED_TRACE(VIPManager::VipTypeText(c.type));
    const DateTime bought = now;
    VIPManager::AddVIP(c.type);
    EXPECT_TRUE(VIPManager::IsVIP(c.type));
    EXPECT_EQ(VIPManager::GetVIPInfo(c.type)->remainDay, c.days);
    now = bought.AddDays(c.days).AddSeconds(-1);
    EXPECT_TRUE(VIPManager::IsVIP(c.type));
    now = bought.AddDays(c.days);
    EXPECT_FALSE(VIPManager::IsVIP(c.type));
    now = bought;
    game::GameManager::dataSave().listVipInfo.clear();  // next kind from a clean record
  }
}

TEST_F(Vip, BuyingARunningKindExtendsItAndAfterExpiryStartsAfresh) {
  const DateTime first = now;
  VIPManager::AddVIP(VipType::VIP7);
  Later(1);
  VIPManager::AddVIP(VipType::VIP7);
  const game::VipInfo* v = VIPManager::GetVIPInfo(VipType::VIP7);
  EXPECT_EQ(v->timeEnd, first.AddDays(14).Ticks());
  EXPECT_EQ(v->remainDay, 14);
  now = first.AddDays(20);
  EXPECT_FALSE(VIPManager::IsVIP(VipType::VIP7));
  VIPManager::AddVIP(VipType::VIP7);
  EXPECT_EQ(v->timeStart, now.Ticks());
  EXPECT_EQ(v->timeEnd, now.AddDays(7).Ticks());
  EXPECT_EQ(v->remainDay, 7);
  // Stored at once.
  EXPECT_NE(store->GetString(game::GameManager::kDataKey).find(std::to_string(v->timeEnd)), std::string::npos);
}

TEST_F(Vip, DailyRewardOncePerDayPerKindAndOnlyAfterARealNewDay) {
  VIPManager::AddVIP(VipType::VIP3);
  VIPManager::AddVIP(VipType::VIP30);
  EXPECT_TRUE(VIPManager::ClaimDailyReward(VipType::VIP3));
  EXPECT_TRUE(VIPManager::ClaimDailyReward(VipType::VIP30));
  EXPECT_FALSE(VIPManager::ClaimDailyReward(VipType::VIP3));
  EXPECT_FALSE(VIPManager::ClaimDailyReward(VipType::VIP7));  // not bought
  EXPECT_EQ(Tickets(ItemName::TICKET_SILVER), 6);
  EXPECT_EQ(Tickets(ItemName::TICKET_MAGIC), 6);
  // Past midnight without a restart: still refused (the day turns at start-up).
  Later(1);
  EXPECT_FALSE(VIPManager::CanClaimDailyReward(VipType::VIP3));
  // The next start on a new day opens both claims and counts a day down.
  Restart();
  EXPECT_TRUE(VIPManager::CanClaimDailyReward(VipType::VIP3));
  EXPECT_EQ(VIPManager::GetVIPInfo(VipType::VIP3)->remainDay, 2);
  EXPECT_TRUE(VIPManager::ClaimDailyReward(VipType::VIP3));
  // A clock set back a day and a restart: no new day, no second claim, no day given back.
  Later(-1);
  Restart();
  EXPECT_FALSE(VIPManager::CanClaimDailyReward(VipType::VIP3));
  EXPECT_EQ(VIPManager::GetVIPInfo(VipType::VIP3)->remainDay, 2);
  // Forward again to the day already seen: still nothing.
  Later(1);
  Restart();
  EXPECT_FALSE(VIPManager::CanClaimDailyReward(VipType::VIP3));
  // Three days after buying the short kind has ended: nothing to claim, remainDay never below 0.
  Later(2);
  Restart();
  EXPECT_FALSE(VIPManager::IsVIP(VipType::VIP3));
  EXPECT_FALSE(VIPManager::CanClaimDailyReward(VipType::VIP3));
  for (int i = 0; i < 5; ++i) {
    Later(1);
    Restart();
  }
  EXPECT_EQ(VIPManager::GetVIPInfo(VipType::VIP3)->remainDay, 0);
  EXPECT_TRUE(VIPManager::IsVIP(VipType::VIP30));
}

TEST_F(Vip, AClockSetBackNeverAddsDaysOrTakesPaidOnes) {
  const DateTime bought = now;
  VIPManager::AddVIP(VipType::VIP7);
  // Set back before the purchase: the pass does not run (nothing extra), and buying again keeps every paid day.
  now = bought.AddDays(-3);
  EXPECT_FALSE(VIPManager::IsVIP(VipType::VIP7));
  VIPManager::AddVIP(VipType::VIP7);
  const game::VipInfo* v = VIPManager::GetVIPInfo(VipType::VIP7);
  EXPECT_EQ(v->timeStart, bought.Ticks());
  EXPECT_EQ(v->timeEnd, bought.AddDays(14).Ticks());
  // Back to the real date: the pass ends 14 days after the first purchase, not later.
  now = bought.AddDays(14);
  EXPECT_FALSE(VIPManager::IsVIP(VipType::VIP7));
}

TEST_F(Vip, ClaimAndTicketsReachTheStoreTogether) {
  VIPManager::AddVIP(VipType::VIP7);
  int raised = 0;
  const auto h = VIPManager::OnClaimDailyReward.Subscribe([&raised](VipType t) { raised += t == VipType::VIP7; });
  ASSERT_TRUE(VIPManager::ClaimDailyReward(VipType::VIP7));
  VIPManager::OnClaimDailyReward.Unsubscribe(h);
  EXPECT_EQ(raised, 1);
  // A start right after (as after a kill) reads the claim and the tickets from the store.
  Restart();
  EXPECT_TRUE(VIPManager::GetVIPInfo(VipType::VIP7)->dayClaimed);
  EXPECT_EQ(Tickets(ItemName::TICKET_SILVER), 3);
  EXPECT_EQ(Tickets(ItemName::TICKET_MAGIC), 3);
}

}  // namespace
