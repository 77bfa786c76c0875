// Loading, saving and the once-per-start new-day and new-month steps, on an injected clock.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/loop.h"
#include "engine/json/json.h"
#include "game/profile/daily_quest_manager.h"
#include "tests/profile/profile_test.h"

namespace {

using game::DataSaveModule;
using game::DateTime;
using game::GameManager;
using game::ItemName;

// Adds nothing of its own; it gives these tests their suite name on top of the shared store, clock
// and start helpers.
class GameManagerTest : public profiletest::ProfileTest {};

TEST_F(GameManagerTest, FirstStartBuildsAndStoresAFreshRecord) {
  // Must be in place before Start, since the lines checked at the end are logged during the start.
  enginetest::LogCapture log;
  DataSaveModule& d = Start();
  // Read from the store rather than from the returned record, to show that the first start saves
  // without being asked.
  const std::string text = store->GetString(GameManager::kDataKey);
  ASSERT_FALSE(text.empty());
  engine::JsonResult<DataSaveModule> stored = engine::JsonRead<DataSaveModule>(text);
  ASSERT_TRUE(stored.Ok());
  const DataSaveModule& s = stored.Value();
  ASSERT_EQ(s.Items.size(), 13u);
  for (size_t i = 0; i < s.Items.size(); ++i) {
    // The items stand in enum order, so an item's index is also the number of its name.
    EXPECT_EQ(s.Items[i].name, static_cast<ItemName>(i));
    EXPECT_EQ(s.Items[i].value, 0);
  }
  EXPECT_TRUE(s.isMusicOn && s.isSoundOn && s.isFirstStart);
  EXPECT_FALSE(s.isVibrate);
  // The test's clock stands at half past ten; both times are cut to the start of the day.
  const int64_t midnight = DateTime::FromParts(2027, 3, 15).Ticks();
  EXPECT_EQ(s.timeStartBattlePassEvent, midnight);
  EXPECT_EQ(s.lastDay, midnight);
  // One entry for each day of the current month, and March has 31.
  EXPECT_EQ(s.allDailyChallengeStatus, std::vector<bool>(31, false));
  EXPECT_EQ(s.allDailyChallengeRewardStatus, std::vector<bool>(31, false));
  EXPECT_EQ(s.DailyQuests.size(), game::DailyQuestManager::DefaultQuests().size());
  EXPECT_EQ(s.DailyQuestTargetClaimedStatus, std::vector<bool>(s.DailyQuests.size(), false));
  EXPECT_EQ(d.level, 0);
  // The text has to match the log exactly, including the absent space between the item's name and
  // the next word.
  EXPECT_TRUE(log.Contains("Thêm type TICKET_MAGICvào data"));
  EXPECT_TRUE(log.Contains("Thêm type BOARD_IDvào data"));
  EXPECT_TRUE(log.Contains("Số item trong data save là 13"));
  EXPECT_TRUE(log.Contains("Time bắt đầu event là 2027-03-15 00:00:00"));
  EXPECT_TRUE(log.Contains("Tháng mới"));
}

TEST_F(GameManagerTest, FreshRecordTakesTheDeviceLanguageWhenTheTextsHaveIt) {
  // The device language is read from the environment during the start. The variable is removed
  // right after, so later tests in this process do not inherit it.
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  DataSaveModule& d = Start();
  unsetenv("LC_ALL");
  EXPECT_EQ(d.currentLanguage, game::ISO2LeterCode::fr);
  EXPECT_EQ(game::LocalizeManager::GetCurrentLanguage(), game::ISO2LeterCode::fr);
}

TEST_F(GameManagerTest, LoadCompleteIsRaisedOnceAfterTheLanguageAndBeforeTheNewDay) {
  std::vector<std::string> seen;
  // Notes the state at the moment of the event. A lastDay of 0 shows that the new-day step has not
  // run yet, and the size check shows a single call.
  const engine::EventHandle h = GameManager::OnLoadSaveDataComplete.Subscribe([&] {
    seen.push_back("lastDay=" + std::to_string(GameManager::dataSave().lastDay) + " language=" +
                   game::LanguageCodeName(game::LocalizeManager::GetCurrentLanguage()));
  });
  Start();
  GameManager::OnLoadSaveDataComplete.Unsubscribe(h);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "lastDay=0 language=en");
}

TEST_F(GameManagerTest, SavedLanguageIsAppliedAtLoad) {
  // Start returns the live record by reference, so the change is made in place and the save below
  // picks it up.
  Start().currentLanguage = game::ISO2LeterCode::vi;
  GameManager::SaveData();
  Restart();
  EXPECT_EQ(game::LocalizeManager::GetCurrentLanguage(), game::ISO2LeterCode::vi);
  EXPECT_EQ(game::LocalizeManager::GetText("claim"), "Nhận");
}

TEST_F(GameManagerTest, RestartKeepsLevelWalletAndLanguage) {
  DataSaveModule& d = Start();
  d.level = 17;
  d.currentLanguage = game::ISO2LeterCode::fr;
  GameManager::SaveData();
  // No SaveData follows the next two calls: changes to the wallet reach the store without one.
  game::ItemManager::RaiseItem(ItemName::COIN, 250, "test", game::ItemSourceType::Claim);
  game::ItemManager::UnlockItem(ItemName::SCREW_ID, 4);
  DataSaveModule& again = Restart();
  EXPECT_EQ(again.level, 17);
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), 250);
  EXPECT_TRUE(game::ItemManager::IsItemUnlocked(ItemName::SCREW_ID, 4));
  EXPECT_EQ(game::LocalizeManager::GetCurrentLanguage(), game::ISO2LeterCode::fr);
}

// One start after another: the record left by the first start (on `from`) is changed as given, then the app
// starts again on `to`.
struct DayCase {
  // Also becomes the test's name, with spaces and punctuation turned into underscores.
  const char* what;
  int fromY, fromM, fromD;
  int toY, toM, toD;
  // Put into claimToday before the second start; a claimed day moves the daily card on, an
  // unclaimed one leaves it.
  bool claimed;
  int dailyDay;
  // The month and day steps are decided separately: a clock set back by a month brings a new month
  // without a new day.
  bool expectNewMonth;
  bool expectNewDay;
  int expectDailyDay;
  bool expectReset;
  // Looked at only when a new month is expected; the other rows leave it 0.
  size_t expectChallengeDays;
};

class NewDayTable : public profiletest::ProfileTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(NewDayTable, RunsTheStepsOnce) {
  const DayCase& c = GetParam();
  SetNow(c.fromY, c.fromM, c.fromD, 9);
  DataSaveModule& first = Start();
  // The first record is filled with the opposite of what the steps write, so a step that ran and
  // one that did not leave different values behind.
  first.claimToday = c.claimed;
  first.claimExtraToday = true;
  first.currentDailyDay = c.dailyDay;
  first.allDailyChallengeStatus.assign(first.allDailyChallengeStatus.size(), true);
  // The second entry has no days left: it must stay at 0 and not go down to -1.
  first.listVipInfo = {{game::VipType::VIP7, 0, 0, 3, true}, {game::VipType::VIP3, 0, 0, 0, true}};
  first.DailyQuests[0].progress = 1;
  GameManager::SaveData();
  game::ItemManager::SetItemValue(ItemName::DAILY_QUEST_BADGE, 40);
  // Kept as copies, because the restart loads the record anew and these are the values from before
  // it.
  const int64_t lastDayBefore = first.lastDay;
  const size_t challengeBefore = first.allDailyChallengeStatus.size();

  // An hour earlier than the first start, so the next day comes after only 23 hours: what counts
  // is the date, not a full day gone by.
  SetNow(c.toY, c.toM, c.toD, 8);
  // Opened only now, because the first start logs a new month of its own, which would spoil the
  // check below.
  enginetest::LogCapture log;
  DataSaveModule& d = Restart();
  EXPECT_EQ(log.Contains("Tháng mới"), c.expectNewMonth);
  if (c.expectNewMonth) {
    EXPECT_EQ(d.allDailyChallengeStatus, std::vector<bool>(c.expectChallengeDays, false));
    EXPECT_EQ(d.allDailyChallengeRewardStatus.size(), c.expectChallengeDays);
  } else {
    // Without a new month the list keeps both its length and the true values set above.
    EXPECT_EQ(d.allDailyChallengeStatus, std::vector<bool>(challengeBefore, true));
  }
  if (c.expectNewDay) {
    EXPECT_EQ(d.lastDay, DateTime::FromParts(c.toY, c.toM, c.toD).Ticks());
    EXPECT_FALSE(d.claimToday);
    EXPECT_FALSE(d.claimExtraToday);
    // One day is taken off however long the gap was; even the rows a year apart expect 3 to become
    // 2.
    EXPECT_EQ(d.listVipInfo[0].remainDay, 2);
    EXPECT_FALSE(d.listVipInfo[0].dayClaimed);
    EXPECT_EQ(d.listVipInfo[1].remainDay, 0);
    EXPECT_EQ(d.DailyQuests[0].progress, 0);
    EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::DAILY_QUEST_BADGE), 0);
  } else {
    EXPECT_EQ(d.lastDay, lastDayBefore);
    EXPECT_EQ(d.claimToday, c.claimed);
    EXPECT_TRUE(d.claimExtraToday);
    EXPECT_EQ(d.listVipInfo[0].remainDay, 3);
    EXPECT_EQ(d.DailyQuests[0].progress, 1);
    EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::DAILY_QUEST_BADGE), 40);
  }
  EXPECT_EQ(d.currentDailyDay, c.expectDailyDay);
  EXPECT_EQ(d.isResetDaily, c.expectReset);
  // A start with a new day stores what it decided; the month step alone waits for the next save.
  if (c.expectNewDay) {
    // Compares what is in the store with the live record, so a step that changed memory without
    // saving would be caught.
    EXPECT_TRUE(engine::JsonParse(store->GetString(GameManager::kDataKey)).Value() ==
                engine::JsonParse(engine::JsonWrite(d)).Value());
  }
}

// The card moves only when the day before was claimed: 2 becomes 3, and 6 wraps to 0 and sets the
// reset flag. A month is new when its number or its year differs, so 15 March 2027 to 15 March
// 2028 counts. The new challenge list has the length of the month started in: 28, 29, 30 or 31.
// When the date goes back, the day step does not run.
INSTANTIATE_TEST_SUITE_P(
    Starts, NewDayTable,
    ::testing::Values(
        DayCase{"same day twice", 2027, 3, 15, 2027, 3, 15, true, 2, false, false, 2, false, 0},
        DayCase{"next day claimed", 2027, 3, 15, 2027, 3, 16, true, 2, false, true, 3, false, 0},
        DayCase{"next day not claimed", 2027, 3, 15, 2027, 3, 16, false, 2, false, true, 2, false, 0},
        DayCase{"cycle wraps after the seventh card", 2027, 3, 15, 2027, 3, 16, true, 6, false, true, 0, true, 0},
        // A damaged day number is brought back into the week instead of overflowing.
        DayCase{"largest day number", 2027, 3, 15, 2027, 3, 16, true, 2147483647, false, true, 0, true, 0},
        DayCase{"negative day number", 2027, 3, 15, 2027, 3, 16, false, -3, false, true, 0, false, 0},
        DayCase{"28 Feb to 1 Mar", 2027, 2, 28, 2027, 3, 1, false, 0, true, true, 0, false, 31},
        DayCase{"31 Mar to 1 Apr", 2027, 3, 31, 2027, 4, 1, false, 0, true, true, 0, false, 30},
        DayCase{"into February", 2027, 1, 31, 2027, 2, 1, false, 0, true, true, 0, false, 28},
        DayCase{"into a leap February", 2028, 1, 31, 2028, 2, 1, false, 0, true, true, 0, false, 29},
        DayCase{"leap day is a new day, not a month", 2028, 2, 28, 2028, 2, 29, false, 0, false, true, 0, false, 0},
        DayCase{"leap day to 1 Mar", 2028, 2, 29, 2028, 3, 1, false, 0, true, true, 0, false, 31},
        DayCase{"one year later, same month", 2027, 3, 15, 2028, 3, 15, false, 0, true, true, 0, false, 31},
        DayCase{"32 days in the same month number", 2027, 3, 1, 2028, 3, 2, false, 0, true, true, 0, false, 31},
        DayCase{"31 days: next month by number", 2027, 3, 1, 2027, 4, 1, false, 0, true, true, 0, false, 30},
        DayCase{"clock set back in the month", 2027, 3, 15, 2027, 3, 10, true, 2, false, false, 2, false, 0},
        DayCase{"clock set back a month", 2027, 3, 15, 2027, 2, 20, true, 2, true, false, 2, false, 28}),
    [](const ::testing::TestParamInfo<DayCase>& info) {
      // Test names in googletest may hold only letters, digits and underscores. The cast is needed
      // because isalnum is undefined for a negative char.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(GameManagerTest, ClockSetBackRunsTheMonthStepAtEveryStartWhileMonthsDiffer) {
  SetNow(2027, 3, 15);
  Start();
  SetNow(2027, 2, 20);
  for (int i = 0; i < 2; ++i) {
    enginetest::LogCapture log;
    DataSaveModule& d = Restart();
    // Set to true and saved each time, so the reset at the next start has something to clear.
    d.allDailyChallengeStatus.assign(d.allDailyChallengeStatus.size(), true);
    GameManager::SaveData();
    EXPECT_TRUE(log.Contains("Tháng mới"));
    // The day step does not run on an earlier date, so lastDay stays in March. That is why
    // February differs from it again at each start.
    EXPECT_EQ(d.lastDay, DateTime::FromParts(2027, 3, 15).Ticks());
  }
  // February 2027 has 28 days, and the entries saved as true are false again.
  EXPECT_EQ(Restart().allDailyChallengeStatus, std::vector<bool>(28, false));
}

TEST_F(GameManagerTest, SaveBeforeLoadWritesNothing) {
  // Nothing has been loaded, so there is no record to write; a save here must not put an empty one
  // in the store.
  GameManager::SaveData();
  EXPECT_FALSE(store->HasKey(GameManager::kDataKey));
}

TEST_F(GameManagerTest, EverySaveKeepsThePreviousGoodText) {
  DataSaveModule& d = Start();
  const std::string first = store->GetString(GameManager::kDataKey);
  d.level = 3;
  GameManager::SaveData();
  // A save first moves the text under the data key to the previous key, so the store holds the
  // last two saves.
  EXPECT_EQ(store->GetString(GameManager::kPreviousDataKey), first);
  const std::string second = store->GetString(GameManager::kDataKey);
  d.level = 4;
  // The forced save keeps the copy in the same way; the level of 3 found below shows that the copy
  // moved on from the first text.
  GameManager::ForceSaveData();
  EXPECT_EQ(store->GetString(GameManager::kPreviousDataKey), second);
  EXPECT_NE(second.find("\"level\":3"), std::string::npos);
}


// Keys "Data_Unreadable_<stamp>[_n]" for the test's clock.
std::string UnreadableKey(int n = 1) {
  // The first kept text has no number and the second ends in "_2", so two texts kept within the
  // same second do not collide.
  std::string key = std::string(GameManager::kUnreadableDataKeyPrefix) + "_2027-03-15_10:30:00";
  if (n > 1) {
    key += '_';
    key += std::to_string(n);
  }
  return key;
}

TEST_F(GameManagerTest, CorruptTextIsKeptAndTheLastGoodRecordRestored) {
  DataSaveModule& d = Start();
  // Two saves are needed: they leave 13 under the data key and 12 in the copy, so the level loaded
  // later tells which text was used.
  d.level = 12;
  GameManager::SaveData();
  d.level = 13;
  GameManager::SaveData();
  // The first 200 characters break off in the middle of the record, which cannot be parsed.
  const std::string truncated = store->GetString(GameManager::kDataKey).substr(0, 200);
  store->SetString(GameManager::kDataKey, truncated);

  int loaded = 0;
  const engine::EventHandle h = GameManager::OnLoadSaveDataComplete.Subscribe([&] { ++loaded; });
  enginetest::LogCapture log;
  SetNow(2027, 3, 16, 10, 30);  // the next day: the new-day check must still run after recovery
  DataSaveModule& back = Restart();
  GameManager::OnLoadSaveDataComplete.Unsubscribe(h);

  EXPECT_EQ(back.level, 12);  // the copy kept before the last save
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(back.lastDay, DateTime::FromParts(2027, 3, 16).Ticks());
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
  // Built by hand, since the clock has moved to the 16th and UnreadableKey is fixed to the 15th.
  const std::string kept = std::string(GameManager::kUnreadableDataKeyPrefix) + "_2027-03-16_10:30:00";
  EXPECT_EQ(store->GetString(kept), truncated);
  // "Data" is readable again.
  EXPECT_TRUE(engine::JsonRead<DataSaveModule>(store->GetString(GameManager::kDataKey)).Ok());
}

TEST_F(GameManagerTest, CorruptTextWithoutACopyStartsFreshAndKeepsTheText) {
  store->SetString(GameManager::kDataKey, "{\"level\": 30, \"Items\": [");
  enginetest::LogCapture log;
  DataSaveModule& d = Start();
  EXPECT_EQ(d.level, 0);
  EXPECT_EQ(d.Items.size(), 13u);
  EXPECT_EQ(store->GetString(UnreadableKey()), "{\"level\": 30, \"Items\": [");
  EXPECT_TRUE(log.Contains("no previous copy"));
  // A second corrupt start never overwrites the first kept text.
  store->SetString(GameManager::kDataKey, "garbage");
  // With a copy in place the start would restore from it, so it is removed to reach the fresh path
  // a second time.
  store->DeleteKey(GameManager::kPreviousDataKey);
  Restart();
  EXPECT_EQ(store->GetString(UnreadableKey()), "{\"level\": 30, \"Items\": [");
  // The clock has not moved, so the stamp is the same and the number alone keeps the two texts
  // apart.
  EXPECT_EQ(store->GetString(UnreadableKey(2)), "garbage");
}

TEST_F(GameManagerTest, CorruptTextAndCorruptCopyStartFreshKeepingBoth) {
  // This is valid JSON but a list, not an object, so it cannot be a record and is treated like
  // damaged text.
  store->SetString(GameManager::kDataKey, "[1,2]");
  store->SetString(GameManager::kPreviousDataKey, "{oops");
  DataSaveModule& d = Start();
  EXPECT_EQ(d.Items.size(), 13u);
  EXPECT_EQ(store->GetString(UnreadableKey()), "[1,2]");
  // The text under the data key is kept first and the copy second, which decides who gets the
  // number.
  EXPECT_EQ(store->GetString(UnreadableKey(2)), "{oops");
}

TEST_F(GameManagerTest, WrongTypedMembersLoadTheRestAndKeepTheOriginal) {
  store->SetString(GameManager::kDataKey, R"({"level": 8, "isMusicOn": "yes", "Items": [{"name": 2, "value": 70}]})");
  DataSaveModule& d = Start();
  EXPECT_EQ(d.level, 8);
  // The value "yes" is no flag, so music keeps its fresh true while the level and the coins load.
  // The original text is still kept whole, because the load could not use all of it.
  EXPECT_TRUE(d.isMusicOn);
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), 70);
  EXPECT_EQ(store->GetString(UnreadableKey()),
            R"({"level": 8, "isMusicOn": "yes", "Items": [{"name": 2, "value": 70}]})");
}

// A member of the wrong type is taken from the copy kept before the latest save when it reads there.
TEST_F(GameManagerTest, AWrongTypedMemberIsTakenFromThePreviousCopy) {
  // Three ways a level can fail to be an int: a string, a number far out of range and a whole
  // number above 2147483647. Each is replaced by the 57 from the copy.
  for (const char* level : {"\"57\"", "1e308", "99999999999"}) {
    store->SetString(GameManager::kDataKey,
                     std::string(R"({"level": )") + level + R"(, "Items": [{"name": 2, "value": 70}]})");
    store->SetString(GameManager::kPreviousDataKey, R"({"level": 57, "Items": [{"name": 2, "value": 60}]})");
    DataSaveModule& d = Restart();
    // Only the bad member comes from the copy. The coins show it, staying at 70 and not falling
    // back to the copy's 60.
    EXPECT_EQ(d.level, 57) << level;
    EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), 70) << level;  // the good members stay
  }
  // The same for a whole list: Items is a number here, so the list comes from the copy while the
  // level stays 9, not 8.
  store->SetString(GameManager::kDataKey, R"({"level": 9, "Items": 5})");
  store->SetString(GameManager::kPreviousDataKey, R"({"level": 8, "Items": [{"name": 2, "value": 70}]})");
  DataSaveModule& d = Restart();
  EXPECT_EQ(d.level, 9);
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), 70);
}

// With no good copy anywhere, saves keep the stored value until the game has a value of its own for it.
TEST_F(GameManagerTest, AnUnreadableMemberIsNotSavedOverWithADefault) {
  store->SetString(GameManager::kDataKey, R"({"level": "57", "Items": [{"name": 2, "value": 70}]})");
  DataSaveModule& d = Start();
  GameManager::SaveData();
  engine::Json saved = engine::JsonParse(store->GetString(GameManager::kDataKey)).Value();
  // The live level is the fresh 0, yet the save writes the unreadable "57" back, so the player's
  // value is not lost to a default.
  EXPECT_EQ(saved["level"], "57");
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), 70);
  // A level that differs from the fresh one is the game's own value, and from the next save on it
  // replaces the kept one.
  d.level = 3;
  GameManager::SaveData();
  saved = engine::JsonParse(store->GetString(GameManager::kDataKey)).Value();
  EXPECT_EQ(saved["level"], 3);
}

TEST_F(GameManagerTest, ANumberUnderDataIsKeptAndAFreshRecordBuilt) {
  // The key holds an integer instead of text; it is kept as the text "77" before a fresh record is
  // built.
  store->SetInt(GameManager::kDataKey, 77);
  DataSaveModule& d = Start();
  EXPECT_EQ(d.Items.size(), 13u);
  EXPECT_EQ(store->GetString(UnreadableKey()), "77");
}

TEST_F(GameManagerTest, NegativeCountsInAStoredRecordReadAsZero) {
  store->SetString(GameManager::kDataKey, R"({"Items": [{"name": 2, "value": -40}]})");
  Start();
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::COIN), 0);
}

TEST_F(GameManagerTest, AwakeSetsTheFrameRateSurvivesScenesAndLoads) {
  engine::GameObject* go = engine::GameObject::Create("GameManager");
  go->AddComponent<GameManager>();
  // Checked with no frame in between: adding the component is enough to run Awake, which also
  // loads the record.
  EXPECT_EQ(engine::Loop::targetFrameRate(), 60);
  EXPECT_TRUE(go->survivesSceneLoad());
  EXPECT_TRUE(GameManager::IsLoaded());
  EXPECT_EQ(GameManager::Instance(), go->GetComponent<GameManager>());
}

TEST_F(GameManagerTest, GoingToTheBackgroundOrQuittingWritesTheRecord) {
  engine::GameObject* go = engine::GameObject::Create("GameManager");
  go->AddComponent<GameManager>();
  DataSaveModule& d = GameManager::dataSave();
  // Reads the level from the store and not from the live record, so it shows what a new start
  // would find; -1 stands for an unreadable text.
  auto storedLevel = [&] {
    engine::JsonResult<DataSaveModule> r = engine::JsonRead<DataSaveModule>(store->GetString(GameManager::kDataKey));
    return r.Ok() ? r.Value().level : -1;
  };
  ASSERT_EQ(storedLevel(), 0);
  // Changed in place and not saved yet: the pause writes it, coming back does not.
  d.level = 7;
  engine::World::Instance().BroadcastApplicationPause(true);
  EXPECT_EQ(storedLevel(), 7);
  d.level = 8;
  // Coming back to the foreground does not save, so the store still holds 7 until the quit writes
  // 8.
  engine::World::Instance().BroadcastApplicationPause(false);
  EXPECT_EQ(storedLevel(), 7);
  engine::World::Instance().BroadcastApplicationQuit();
  EXPECT_EQ(storedLevel(), 8);
  EXPECT_EQ(Restart().level, 8);
}

TEST_F(GameManagerTest, MissingManagerIsLogged) {
  enginetest::LogCapture log;
  // A lookup with no manager in the scene returns null and logs the fact; it does not create one.
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("SingletoneBase<T>: Could not found GameObject of type GameManager"));
}

TEST_F(GameManagerTest, ARestartFromTheFileKeepsLevelWalletAndLanguage) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("screwfall_restart_" + std::to_string(::getpid()));
  // Clears what an earlier run under the same process number may have left behind.
  std::filesystem::remove_all(dir);
  {
    // The store lives in its own block so that the file is closed before the second one opens it,
    // as between two runs of the app.
    engine::KeyValueStore file(dir / "prefs.sqlite3");
    GameManager::SetStore(&file);
    DataSaveModule& d = Start();
    d.level = 23;
    d.currentLanguage = game::ISO2LeterCode::vi;
    GameManager::SaveData();
    game::ItemManager::RaiseItem(ItemName::TICKET_MAGIC, 4, "test", game::ItemSourceType::Claim);
    // The manager holds only a pointer to the store, so it is cleared before the store is
    // destroyed at the end of the block.
    GameManager::SetStore(nullptr);
  }
  // Drops the state kept in memory. With the language set back to English as well, the values
  // checked below can only come from the file.
  game::GameManager::ResetForTests();
  game::LocalizeManager::SetLanguage(game::ISO2LeterCode::en);
  engine::KeyValueStore file(dir / "prefs.sqlite3");
  GameManager::SetStore(&file);
  GameManager::SetClock([this] { return now; });
  DataSaveModule& d = Start();
  EXPECT_EQ(d.level, 23);
  EXPECT_EQ(game::ItemManager::GetItemValue(ItemName::TICKET_MAGIC), 4);
  EXPECT_EQ(game::LocalizeManager::GetCurrentLanguage(), game::ISO2LeterCode::vi);
  // Again the pointer goes before the local store does.
  GameManager::SetStore(nullptr);
  std::filesystem::remove_all(dir);
}

// A save killed at any moment leaves a readable record: the child saves as fast as it can until it is killed.
TEST_F(GameManagerTest, SaveKilledMidWriteLeavesAReadableRecord) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("screwfall_kill_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "prefs.sqlite3";
  for (int round = 0; round < 3; ++round) {
    // The child sends one byte through this pipe once its first save is done, so the parent does
    // not kill it before there is a record to check.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
      // Opened after the fork, in the child itself: an SQLite connection must not be carried from
      // one process into another.
      engine::KeyValueStore childStore(file);
      GameManager::SetStore(&childStore);
      GameManager::LoadSaveData();
      DataSaveModule& d = GameManager::dataSave();
      // The loop has no way out, so the child ends only by the kill and does not go on to run the
      // rest of the tests.
      for (bool told = false;; told = true) {
        // The level and the length of the list grow together by one before each save. Every
        // complete record therefore has as many entries as its level, and a mix of two saves would
        // not. Later rounds go on from the record the last kill left.
        d.level += 1;
        d.newUpdateLevels.push_back(d.level);  // a growing text, so pages of the file change
        GameManager::SaveData();
        if (!told) {
          const char byte = 1;
          (void)!::write(ready[1], &byte, 1);  // saving is under way: the parent may kill at any time now
        }
      }
    }
    ::close(ready[1]);
    char byte = 0;
    // Waits for the child's byte. The parent has closed its own writing end, so if the child died
    // early the read would return 0 and fail here instead of waiting for ever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // The kills come after 15, 40 and 65 milliseconds, to hit the saving at different points.
    std::this_thread::sleep_for(std::chrono::milliseconds(15 + 25 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child was ended by the signal and had not stopped on its own.
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  // Opened only after the last child is gone, so it meets the file just as the kill left it.
  engine::KeyValueStore reopened(file);
  const std::string text = reopened.GetString(GameManager::kDataKey);
  engine::JsonResult<DataSaveModule> read = engine::JsonRead<DataSaveModule>(text);
  ASSERT_TRUE(read.Ok());
  EXPECT_GT(read.Value().level, 0);
  // The rule kept by the child's loop: equal numbers mean the record comes from one whole save.
  EXPECT_EQ(read.Value().newUpdateLevels.size(), static_cast<size_t>(read.Value().level));
  // The copy has to be readable too, since it is what a start falls back on.
  EXPECT_TRUE(engine::JsonRead<DataSaveModule>(reopened.GetString(GameManager::kPreviousDataKey)).Ok());
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, HeldSavesReachTheStoreTogetherAtTheOutermostCommit) {
  game::DataSaveModule& d = Start();
  const std::string before = store->GetString(game::GameManager::kDataKey);
  // Holds nest: two are opened here, so it takes two commits before anything is written.
  game::GameManager::HoldSaves();
  d.level = 42;
  game::GameManager::SaveData();
  game::GameManager::HoldSaves();
  // Changed after the SaveData call and still stored in the end, because the record is written as
  // it stands at the outermost commit.
  d.isNoAds = true;
  // The inner commit succeeds but only closes its own hold; its extra key waits for the outer one.
  EXPECT_TRUE(game::GameManager::CommitHeldSaves({{"inner_key", "inner"}}));
  EXPECT_EQ(store->GetString(game::GameManager::kDataKey), before) << "nothing is written while a hold remains";
  EXPECT_FALSE(store->HasKey("inner_key"));
  // The last hold ends here, and the record goes to the store together with the extra keys of both
  // commits.
  EXPECT_TRUE(game::GameManager::CommitHeldSaves({{"outer_key", "outer"}}));
  EXPECT_EQ(store->GetString("inner_key"), "inner");
  EXPECT_EQ(store->GetString("outer_key"), "outer");
  game::DataSaveModule& again = Restart();
  EXPECT_EQ(again.level, 42);
  EXPECT_TRUE(again.isNoAds);
  // Holding is over: a plain save writes at once.
  again.level = 43;
  game::GameManager::SaveData();
  EXPECT_EQ(Restart().level, 43);
}

}  // namespace
