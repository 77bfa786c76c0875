// Daily quests on an injected clock: progress from play, the streak broken by a loss on time, claims, chests once
// per day and everything back to the start at the day roll.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/daily_quests/daily_quest_control.h"
#include "game/daily_quests/daily_quest_scroll_item.h"
#include "game/daily_quests/daily_quest_target_ui.h"
#include "game/profile/daily_quest_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::DailyQuestManager;
using game::DailyQuestType;
using game::ItemName;

// Drives the quest manager, the chests and the quest page against the saved record they share.
// Start opens a profile, and some tests then replace its quest list to set up an exact case.
// Manager calls are static and change that record in place, so results are read back from the
// save. Restart opens the profile again, which shows what was stored and, once the clock has moved
// to a new date, triggers the daily reset.
class DailyQuests : public profiletest::ProfileTest {
 protected:
  static int Badges() { return game::ItemManager::GetItemValue(ItemName::DAILY_QUEST_BADGE); }
  // Looks the save up on each call, so it follows the record through a Restart. The returned
  // reference points into the list and must not be kept across a replacement of that list.
  static const game::DailyQuestModule& Quest(size_t i) { return game::GameManager::dataSave().DailyQuests[i]; }
};

TEST_F(DailyQuests, RaiseSetAndResetKeepProgressInRangeAndFreezeFinishedQuests) {
  game::DataSaveModule& d = Start();
  struct Case {
    const char* what;
    int require, start;
    // A plain function pointer, so the lambdas below can capture nothing and act only through the
    // static manager.
    void (*op)();
    int expected;
  } cases[] = {
      {"raise adds", 5, 1, [] { DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES, 2); }, 3},
      {"raise stops at the target", 5, 4, [] { DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES, 9); }, 5},
      {"a negative raise stops at 0", 5, 1, [] { DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES, -4); }, 0},
      {"set takes the value", 5, 1, [] { DailyQuestManager::SetDailyQuestValue(DailyQuestType::WIN_X_GAMES, 4); }, 4},
      {"set is clamped", 5, 1, [] { DailyQuestManager::SetDailyQuestValue(DailyQuestType::WIN_X_GAMES, 50); }, 5},
      {"reset drops to 0", 5, 3, [] { DailyQuestManager::ResetDailyQuestValue(DailyQuestType::WIN_X_GAMES); }, 0},
      {"a finished quest ignores a reset", 5, 5, [] { DailyQuestManager::ResetDailyQuestValue(DailyQuestType::WIN_X_GAMES); }, 5},
      {"a finished quest ignores a set", 5, 5, [] { DailyQuestManager::SetDailyQuestValue(DailyQuestType::WIN_X_GAMES, 1); }, 5},
      {"another type is untouched", 5, 2, [] { DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::USE_X_BOOSTERS, 1); }, 2},
  };
  for (const Case& c : cases) {
    // Each case gets a list of one quest, so no progress carries over from the case before. The
    // values are type, target, progress, claimed flag and badges paid.
    d.DailyQuests = {{DailyQuestType::WIN_X_GAMES, c.require, c.start, false, 10}};
    int changes = 0;
    auto h = DailyQuestManager::OnDailyQuestValueChange.Subscribe([&](DailyQuestType) { ++changes; });
    c.op();
    // The handler refers to the local counter, so it has to be removed before the counter goes out
    // of scope.
    DailyQuestManager::OnDailyQuestValueChange.Unsubscribe(h);
    EXPECT_EQ(d.DailyQuests[0].progress, c.expected) << c.what;
    // One event is expected per call even when no progress changed, as with a finished quest or a
    // raise of a type not in the list.
    EXPECT_EQ(changes, 1) << c.what;
  }
}

TEST_F(DailyQuests, TheTestRaiseTakesATypeNumberAndRefusesOthers) {
  Start();
  // In the default list type number 3 sits at index 3, which is why the same number is used to
  // read the progress back.
  game::DailyQuestControl::RaiseTest(3);
  EXPECT_EQ(Quest(3).progress, 1);
  enginetest::LogCapture log;
  game::DailyQuestControl::RaiseTest(9);
  game::DailyQuestControl::RaiseTest(-1);
  EXPECT_TRUE(log.Contains("no quest type 9"));
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Quest(i).progress, i == 3 ? 1 : 0);
}

// A damaged record: a quest past its target, one with a negative target, a chest list shorter than the chests.
TEST_F(DailyQuests, ADamagedQuestListNeitherCrashesNorPaysTwice) {
  game::DataSaveModule& d = Start();
  // The first quest stands at 9 of 3, the second at 0 of -2. Both have the same type, so the raise
  // below reaches both.
  d.DailyQuests = {{DailyQuestType::WIN_X_GAMES, 3, 9, false, 10}, {DailyQuestType::WIN_X_GAMES, -2, 0, false, 10}};
  d.DailyQuestTargetClaimedStatus.clear();
  DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES, 1);
  EXPECT_EQ(d.DailyQuests[0].progress, 9) << "a quest past its target is left as it is";
  // Progress 9 against target 3 counts as finished, so the claim pays its 10 badges; the claimed
  // flag then refuses the second try.
  EXPECT_TRUE(DailyQuestManager::ClaimQuest(0));
  EXPECT_FALSE(DailyQuestManager::ClaimQuest(0));
  EXPECT_EQ(Badges(), 10);
  // The status list is empty here, so index 4 lies past its end and has to read as unclaimed. The
  // claim that follows must make room for it.
  EXPECT_FALSE(DailyQuestManager::IsClaimedTargetChest(4));
  DailyQuestManager::ClaimTargetChest(4);
  EXPECT_TRUE(DailyQuestManager::IsClaimedTargetChest(4));
  DailyQuestManager::ClaimTargetChest(-1);
  EXPECT_FALSE(DailyQuestManager::IsClaimedTargetChest(-1));
}

// Five wins in a row, a loss on time, one more win: the in-a-row quest with target 3 stays complete, the one with
// target 10 drops to 0 and shows 1 again.
TEST_F(DailyQuests, TheStreakQuestIsBrokenByALossOnTimeButAFinishedOneStays) {
  game::DataSaveModule& d = Start();
  d.DailyQuests = {{DailyQuestType::WIN_X_GAMES_IN_A_ROW, 3, 0, false, 20},
                   {DailyQuestType::WIN_X_GAMES_IN_A_ROW, 10, 0, false, 20},
                   {DailyQuestType::WIN_X_GAMES, 10, 0, false, 20}};
  // A raise touches only quests of its own type, so a win has to raise both the plain count and
  // the streak.
  auto win = [] {
    DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES, 1);
    DailyQuestManager::RaiseDailyQuestValue(DailyQuestType::WIN_X_GAMES_IN_A_ROW, 1);
  };
  for (int i = 0; i < 5; ++i) win();
  // Five raises stop at the target of 3 in the first quest and reach 5 of 10 in the second. The
  // first is therefore finished and ignores the reset, while the second is still open and loses
  // its progress.
  EXPECT_EQ(Quest(0).progress, 3);
  EXPECT_EQ(Quest(1).progress, 5);
  DailyQuestManager::ResetDailyQuestValue(DailyQuestType::WIN_X_GAMES_IN_A_ROW);
  EXPECT_EQ(Quest(0).progress, 3);
  EXPECT_EQ(Quest(1).progress, 0);
  EXPECT_EQ(Quest(2).progress, 5) << "a loss does not take wins away";
  win();
  EXPECT_EQ(Quest(1).progress, 1);
  EXPECT_EQ(Quest(2).progress, 6);
}

TEST_F(DailyQuests, AClaimPaysItsBadgesOnceAndSaves) {
  Start();
  // The log-in quest is at index 0 with a target that 1 meets, so this call alone makes it
  // claimable.
  DailyQuestManager::SetDailyQuestValue(DailyQuestType::LOGIN_GAME, 1);
  EXPECT_FALSE(DailyQuestManager::ClaimQuest(3)) << "unfinished";
  // The notification is on because a finished quest is waiting to be claimed.
  EXPECT_TRUE(DailyQuestManager::GetDailyQuestNotiStatus());
  EXPECT_TRUE(DailyQuestManager::ClaimQuest(0));
  EXPECT_FALSE(DailyQuestManager::ClaimQuest(0)) << "already claimed";
  EXPECT_FALSE(DailyQuestManager::ClaimQuest(99));
  EXPECT_EQ(Badges(), 20);
  EXPECT_TRUE(Quest(0).claimed);
  // The record is taken again from the restart, so the checks below see what was saved, not what
  // was left in memory.
  game::DataSaveModule& again = Restart();
  EXPECT_TRUE(again.DailyQuests[0].claimed);
  EXPECT_EQ(Badges(), 20);
}

TEST_F(DailyQuests, AChestOpensOncePerDayAndEverythingResetsAtTheDayRoll) {
  Start();
  auto* chest = engine::GameObject::Create("chest")->AddComponent<game::DailyQuestTargetUI>();
  chest->id = 0;
  // The threshold equals the 20 badges the log-in quest pays, so one claim takes the chest from
  // dark to ready.
  chest->require = 20;
  chest->Rewards = {{nullptr, ItemName::COIN, 30}};
  const int coins = game::ItemManager::GetItemValue(ItemName::COIN);
  // The chest judges itself by the count passed in, so it has to be drawn again after each change
  // in badges.
  chest->Draw(Badges());
  EXPECT_TRUE(chest->isDark);
  chest->OnClick();
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), coins) << "a dark chest pays nothing";

  DailyQuestManager::SetDailyQuestValue(DailyQuestType::LOGIN_GAME, 1);
  ASSERT_TRUE(DailyQuestManager::ClaimQuest(0));
  chest->Draw(Badges());
  EXPECT_EQ(chest->ChestStatus, 1);
  chest->OnClick();
  // The second click comes with no redraw between, so the payment itself must close the chest; the
  // total rises by 30, not 60.
  chest->OnClick();
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), coins + 30);
  EXPECT_TRUE(DailyQuestManager::IsClaimedTargetChest(0));
  chest->Draw(Badges());
  EXPECT_EQ(chest->ChestStatus, 2);
  // Drawn ready again by a stale screen, the claimed flag still stops a second payment.
  chest->SetReady();
  chest->OnClick();
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), coins + 30);
  // The finished quest is claimed and the chest is taken, so nothing is left to announce.
  EXPECT_FALSE(DailyQuestManager::GetDailyQuestNotiStatus());

  // The first start of the next day: badges 0, chests closed, quests fresh.
  SetNow(2027, 3, 16, 9, 0);
  // The reset happens during this start, after the clock has moved. The old record reference is
  // not reused.
  game::DataSaveModule& d = Restart();
  EXPECT_EQ(Badges(), 0);
  EXPECT_FALSE(DailyQuestManager::IsClaimedTargetChest(0));
  ASSERT_EQ(d.DailyQuests.size(), DailyQuestManager::DefaultQuests().size());
  for (const game::DailyQuestModule& q : d.DailyQuests) {
    EXPECT_EQ(q.progress, 0);
    EXPECT_FALSE(q.claimed);
  }
  // A later start the same day changes nothing.
  DailyQuestManager::SetDailyQuestValue(DailyQuestType::LOGIN_GAME, 1);
  ASSERT_TRUE(DailyQuestManager::ClaimQuest(0));
  SetNow(2027, 3, 16, 22, 0);
  Restart();
  // The 20 badges survive a start at 22:00 on the same date, so the reset depends on the date and
  // not on each launch.
  EXPECT_EQ(Badges(), 20);
}

// The page puts claimable rows first and claimed rows last.
TEST_F(DailyQuests, ThePageOrdersRowsClaimableFirstClaimedLast) {
  Start();
  engine::GameObject* page = engine::GameObject::Create("page");
  engine::GameObject* content = engine::GameObject::Create("content");
  content->transform()->SetParent(page->transform());
  auto* control = page->AddComponent<game::DailyQuestControl>();
  control->content = content->transform();
  // The page gets its rows from this hook, so the test can supply bare rows; each must be parented
  // to the transform it is given.
  control->makeRow = [](engine::Transform* parent) {
    engine::GameObject* row = engine::GameObject::Create("row");
    row->transform()->SetParent(parent);
    return row->AddComponent<game::DailyQuestScrollItem>();
  };
  DailyQuestManager::SetDailyQuestValue(DailyQuestType::LOGIN_GAME, 1);
  ASSERT_TRUE(DailyQuestManager::ClaimQuest(0));
  DailyQuestManager::SetDailyQuestValue(DailyQuestType::WIN_X_GAMES, 5);
  // The rows are looked at only after two frames, which give the page time to build them.
  Frames(2);
  ASSERT_EQ(control->rows.size(), 5u);
  std::vector<size_t> order;
  for (game::DailyQuestScrollItem* r : control->RowsInOrder()) order.push_back(r->index);
  // Quest 3 is finished and unclaimed, so it leads; 1, 2 and 4 are unfinished and keep their list
  // order; 0 is claimed and goes last.
  EXPECT_EQ(order, (std::vector<size_t>{3, 1, 2, 4, 0}));
}

}  // namespace
