// The save record's stored form: every member in order, fresh values, round trips and older or damaged texts.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/profile/data_save_module.h"
#include "game/profile/save_text_writer.h"

namespace {

using game::DataSaveModule;

// The stored order of the members, checked against both the engine's writer and the save writer. A
// member added, moved or renamed in the record has to be changed here as well, along with the
// count in the test below.
const std::vector<std::string> kMemberOrder = {
    "currentLanguage", "Items", "lastDay", "claimToday", "claimExtraToday", "currentDailyDay", "isResetDaily",
    "isMusicOn", "isSoundOn", "isVibrate", "allDailyChallengeStatus", "allDailyChallengeRewardStatus",
    "isTutChallenge", "currentDailyChallengeDay", "timeStartBattlePassEvent", "timeEndBattlePassEvent",
    "battlePasssBankProgress", "isClaimedBattlePassBank", "battlePassRewardStatus", "battlePassVIPRewardStatus",
    "endlessTreasureCurrentRewardID", "endlessTimeSub", "endlessTimeEnd", "canEndlessTreasure",
    "startedEndlessTreasure", "listVipInfo", "freeCoinToday", "DailyQuests", "DailyQuestTargetClaimedStatus",
    "currentNotiIndex", "isNew", "timeInstall", "timeLastOpen", "daysPlayed", "totalDays", "totalSession",
    "timeStartBreak", "level", "indexLevel", "isNextLevel", "isNoAds", "isStarterPack", "isAdsPack",
    "isStarterPack_Spring", "isStarterPack_Valentine", "isStarterPack_WhiteValentine", "currentScrewSkin",
    "currentBaseplate", "currentScrew", "currentBackgroundSkin", "easyDuration", "hardDuration", "cp_start_norm",
    "cp_start_hard", "easyRetry", "hardRetry", "easyTimeHit", "cp_complete_norm", "isFirstPurchased",
    "firstOpenTime", "countDayPlayed", "currentDayPlayed", "fbSumFailCount", "fbSumStartCount",
    "fbSumBoosterHoleCount", "fbSumBoosterUnscrewCount", "fbSumBoosterUndoCount", "fbSumBoosterHintCount",
    "fbSumBoosterReplayCount", "fbSumAdsCount", "fbSumDailyChallengeCount", "fbSumTournamentCount",
    "fbSumRaceCount", "fbSumBoosterHammer", "fbSumBoosterStartingTime", "fbSumBoosterStartingBomb",
    "fbSumBoosterReviveBomb", "rateStar", "ticketInfinity", "isFirstStart", "isStarterPackFirstOpen",
    "ticketChestCount", "ticketChestId", "ticketChestCountShow", "ticketRewardCount", "skinChestCount",
    "skinChestId", "skinChestCountShow", "skinRewardCount", "levelChestCountId", "rewardShareCount",
    "countBarCurrent", "countBarStart", "canStartLimitedOffer", "newLimitedTest", "isPurchaseIAP",
    "isLimitedOffer1", "isLimitedOffer2", "isLimitedOffer3", "preStartLimitedOffer",
    "preStartLimitedOfferFirstPurchase", "limitedOfferResetTime", "limitedOfferNoAdsEndTime", "adsStartTimeCount",
    "adsStartNumCount", "adsDayReset", "adsCountInToday", "currentVersion", "currentVersionLevelCount",
    "newUpdateLevels", "allLevelPools", "silverTicket", "isOpenHint", "loseCountUserProperty",
    "boosterCountUserProperty", "rewardAdsCountUserProperty", "interAdsCountUserProperty", "skipAdsEndTime",
    "skipAdsOfferEndTime", "skipAdsNextOfferTime", "isFirstSkipAds", "isSkipAdsAlreadyShow", "didBuySkipAds",
    "isSkipAdsAlreadyCheckAfterRemainTime", "rewardSkipAdsCount", "rewardSkipAdsAfterShowCount",
    "rewardSkipAdsCountTarget", "canShowTutBomb", "canShowTutBombArrow", "isFirstClickFacebook", "totalRevenue",
    "currentThres", "newBaseplateNoti", "newScrewNoti", "newBgNoti",
};

// Walks the keys of the parsed object as they come. This tells the written order only because the
// engine's Json keeps the order of the text instead of sorting its keys. The text must be a
// readable object.
std::vector<std::string> MemberNames(const std::string& text) {
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text);
  std::vector<std::string> names;
  for (auto it = parsed.Value().begin(); it != parsed.Value().end(); ++it) names.push_back(it.key());
  return names;
}

TEST(DataSaveModule, WritesEveryMemberInDeclarationOrder) {
  // Checks the list itself first, so an entry lost from it shows up as a wrong count and not just
  // as a long mismatch.
  ASSERT_EQ(kMemberOrder.size(), 135u);
  EXPECT_EQ(MemberNames(engine::JsonWrite(DataSaveModule{})), kMemberOrder);
}

TEST(DataSaveModule, FreshValues) {
  // The fresh record goes through text and back, so the test sees the stored form and not the C++
  // defaults.
  const engine::Json fresh = engine::JsonParse(engine::JsonWrite(DataSaveModule{})).Value();
  EXPECT_EQ(fresh["currentLanguage"], 22);  // en
  EXPECT_EQ(fresh["Items"], engine::Json::array());
  EXPECT_EQ(fresh["lastDay"], 0);
  EXPECT_EQ(fresh["isMusicOn"], true);
  EXPECT_EQ(fresh["isSoundOn"], true);
  EXPECT_EQ(fresh["isVibrate"], false);
  EXPECT_EQ(fresh["isFirstStart"], true);
  EXPECT_EQ(fresh["level"], 0);
  EXPECT_EQ(fresh["newLimitedTest"], 0);
  EXPECT_EQ(fresh["totalRevenue"], 0);
  EXPECT_EQ(fresh["newUpdateLevels"], engine::Json::array());
  // Memory-only members are present but carry nothing.
  EXPECT_TRUE(fresh["firstOpenTime"].is_object() && fresh["firstOpenTime"].empty());
  EXPECT_TRUE(fresh["allLevelPools"].empty());
  // Every other flag is false and every other number 0.
  for (auto it = fresh.begin(); it != fresh.end(); ++it) {
    const std::string& k = it.key();
    // These four start with something other than false or 0 and were checked by value above.
    if (k == "isMusicOn" || k == "isSoundOn" || k == "isFirstStart" || k == "currentLanguage") continue;
    if (it->is_boolean()) {
      EXPECT_FALSE(it->get<bool>()) << k;
    } else if (it->is_number()) {
      // Reading as double lets one comparison cover whole and fractional numbers alike.
      EXPECT_EQ(it->get<double>(), 0.0) << k;
    } else if (it->is_array()) {
      EXPECT_TRUE(it->empty()) << k;
    }
  }
}

TEST(DataSaveModule, RoundTripKeepsEveryStoredValue) {
  // Sets at least one member of each stored kind: enums, lists of records, flags, 64-bit ticks and
  // fractions. The fractions 0.25 and 1.5 are exact in binary, so rounding plays no part here.
  DataSaveModule d;
  d.currentLanguage = game::ISO2LeterCode::vi;
  d.Items = {{game::ItemName::COIN, 120, {}}, {game::ItemName::SCREW_ID, 0, {0, 3, 7}}};
  d.lastDay = 638'000'000'000'000'000;
  d.claimToday = true;
  d.currentDailyDay = 5;
  d.allDailyChallengeStatus = {true, false, true};
  d.listVipInfo = {{game::VipType::VIP7, 11, 22, 6, true}};
  d.DailyQuests = {{game::DailyQuestType::WIN_X_GAMES, 5, 2, false, 20}};
  d.level = 42;
  d.newLimitedTest = 0.25;
  d.totalRevenue = 1.5f;
  d.newUpdateLevels = {3, 4};
  d.newBgNoti = true;
  const std::string text = engine::JsonWrite(d);
  engine::JsonResult<DataSaveModule> back = engine::JsonRead<DataSaveModule>(text);
  ASSERT_TRUE(back.Ok());
  EXPECT_FALSE(back.HasProblems());
  // Writing the loaded record again and comparing the texts covers every stored member at once.
  // The checks after it look into the nested lists directly.
  EXPECT_EQ(engine::JsonWrite(back.Value()), text);
  EXPECT_EQ(back.Value().Items[1].unlocked, (std::vector<int32_t>{0, 3, 7}));
  EXPECT_EQ(back.Value().listVipInfo[0].remainDay, 6);
  EXPECT_EQ(back.Value().DailyQuests[0].questType, game::DailyQuestType::WIN_X_GAMES);
}

TEST(DataSaveModule, TheSaveWriterWritesWhatTheEngineWriterWrites) {
  DataSaveModule d;
  d.Items = {{game::ItemName::COIN, -3, {}}, {game::ItemName::BOARD_ID, 0, {1, 2}}};
  d.lastDay = 639'406'656'000'000'000;
  // Unlike 0.25, values such as 0.1 and 0.3f have no exact binary form. They come back equal only
  // if the writer puts out enough digits; the very large and very small numbers below test the
  // exponent.
  d.newLimitedTest = 0.1;
  d.limitedOfferResetTime = 1e300;
  d.skipAdsEndTime = -2.5e-7;
  d.totalRevenue = 0.3f;
  // JSON has no way to write NaN, so a writer that printed it plainly would make the whole save
  // unreadable.
  d.adsStartTimeCount = std::numeric_limits<double>::quiet_NaN();
  d.listVipInfo = {{game::VipType::VIP30, 1, 2, 30, false}};
  d.allDailyChallengeStatus = {false, true};
  // The lowest 32-bit number is written as a subtraction because 2147483648 does not fit an int
  // before the minus sign applies.
  d.newUpdateLevels = {-2147483647 - 1, 2147483647};
  const std::string fast = game::SaveTextWriter::Write(d);
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(fast);
  ASSERT_TRUE(parsed.Ok()) << fast;
  EXPECT_EQ(MemberNames(fast), kMemberOrder);
  // The two texts are compared as parsed values, so the writers may spell a number differently as
  // long as it means the same.
  EXPECT_TRUE(parsed.Value() == engine::JsonParse(engine::JsonWrite(d)).Value());
  engine::JsonResult<DataSaveModule> back = engine::JsonRead<DataSaveModule>(fast);
  ASSERT_TRUE(back.Ok());
  // Exact equality on purpose: a float written with too few digits would load as a neighbouring
  // value.
  EXPECT_EQ(back.Value().totalRevenue, 0.3f);
  EXPECT_EQ(back.Value().newLimitedTest, 0.1);
  EXPECT_EQ(back.Value().adsStartTimeCount, 0.0);  // NaN is stored as null and reads back fresh
  EXPECT_EQ(game::SaveTextWriter::Write(back.Value()).find("NaN"), std::string::npos);
}

TEST(DataSaveModule, MemoryOnlyMembersComeBackFresh) {
  DataSaveModule d;
  // Both members get values that differ from the fresh ones, so finding them empty afterwards
  // shows that their contents were not stored.
  d.firstOpenTime = game::DateTime::FromParts(2026, 1, 2);
  d.allLevelPools = {{1, 2}, {3}};
  engine::JsonResult<DataSaveModule> back = engine::JsonRead<DataSaveModule>(engine::JsonWrite(d));
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value().firstOpenTime, game::DateTime());
  EXPECT_TRUE(back.Value().allLevelPools.empty());
}

TEST(DataSaveModule, OlderTextWithoutNewerMembersLoadsFreshValues) {
  // Members absent from the text keep their fresh values, which for sound and first start means
  // true, not false. A name the record does not know is passed over without failing the load.
  engine::JsonResult<DataSaveModule> back =
      engine::JsonRead<DataSaveModule>(R"({"level": 9, "isMusicOn": false, "someRemovedMember": [1, 2]})");
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value().level, 9);
  EXPECT_FALSE(back.Value().isMusicOn);
  EXPECT_TRUE(back.Value().isSoundOn);
  EXPECT_TRUE(back.Value().isFirstStart);
  EXPECT_TRUE(back.Value().Items.empty());
}

TEST(DataSaveModule, WrongTypedMembersKeepFreshValuesAndAreReported) {
  // A value of the wrong type is not converted: 0 does not become false, so sound stays on.
  engine::JsonResult<DataSaveModule> back =
      engine::JsonRead<DataSaveModule>(R"({"level": "seven", "isSoundOn": 0, "currentDailyDay": 3})");
  // Ok speaks for the text as a whole, while Problems lists single members. Here the load succeeds
  // with two problems, for level and isSoundOn, and the third member is read as usual.
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value().level, 0);
  EXPECT_TRUE(back.Value().isSoundOn);
  EXPECT_EQ(back.Value().currentDailyDay, 3);
  EXPECT_EQ(back.Problems().size(), 2u);
}

}  // namespace
