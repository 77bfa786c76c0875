#pragma once
// DataSaveModule: the one persistent record of the player's progress, stored as JSON under "Data".

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/json_reader.h"
#include "game/profile/daily_quest_module.h"
#include "game/profile/date_time.h"
#include "game/profile/item_save_module.h"
#include "game/profile/vip_info.h"
#include "game/services/iso2_leter_code.h"

namespace game {

/// Members appear in the stored text in this order. The defaults are the values of a fresh record, except what
/// loading fills in for a first start (language, wallet entries, battle-pass start). Members missing from a stored
/// text keep these defaults; members the record does not know are ignored.
struct DataSaveModule {
  /// Language of all texts; applied at load; changed by the language popup.
  ISO2LeterCode currentLanguage = ISO2LeterCode::en;
  /// The item wallet.
  std::vector<ItemSaveModule> Items;
  /// Local date (midnight) on which the new-day handling last ran. Ticks.
  int64_t lastDay = 0;
  /// Today's daily reward claimed.
  bool claimToday = false;
  /// Today's video bonus of the daily reward claimed.
  bool claimExtraToday = false;
  /// Card 0..6 of the seven-day daily reward cycle.
  int32_t currentDailyDay = 0;
  /// The daily cycle has wrapped at least once; first-time rewards are no longer given.
  bool isResetDaily = false;
  /// Music switch.
  bool isMusicOn = true;
  /// Sound-effect switch.
  bool isSoundOn = true;
  /// Vibration switch; every haptic tap of the game is skipped while it is false.
  bool isVibrate = false;
  /// One flag per day of the current month, index = day − 1: that day's challenge level was won.
  std::vector<bool> allDailyChallengeStatus;
  /// Claimed flags of the monthly challenge milestones, index = milestone number. Sized like allDailyChallengeStatus.
  std::vector<bool> allDailyChallengeRewardStatus;
  /// Carried in the save; not used by the game.
  bool isTutChallenge = false;
  /// Day of month (1-based) chosen in the challenge calendar; the challenge level of that number is played and marked won.
  int32_t currentDailyChallengeDay = 0;
  /// Start of the current battle-pass season. Ticks.
  int64_t timeStartBattlePassEvent = 0;
  /// End of the current battle-pass season. Ticks.
  int64_t timeEndBattlePassEvent = 0;
  /// Tickets paid into the pass bank this season.
  int32_t battlePasssBankProgress = 0;
  /// The pass bank was emptied this season.
  bool isClaimedBattlePassBank = false;
  /// Claimed flag of the free reward of each pass level.
  std::vector<bool> battlePassRewardStatus;
  /// Claimed flag of the master-pass reward of each pass level.
  std::vector<bool> battlePassVIPRewardStatus;
  /// Index of the next spring-treasure step to claim.
  int32_t endlessTreasureCurrentRewardID = 0;
  /// Start of the current spring-treasure season. Ticks.
  int64_t endlessTimeSub = 0;
  /// End of the current spring-treasure season. Ticks.
  int64_t endlessTimeEnd = 0;
  /// Carried in the save; not used by the game.
  bool canEndlessTreasure = false;
  /// Carried in the save; not used by the game.
  bool startedEndlessTreasure = false;
  /// VIP subscriptions.
  std::vector<VipInfo> listVipInfo;
  /// Free video coin grants taken in the shop; no operation resets it.
  int32_t freeCoinToday = 0;
  /// Today's quests with their progress.
  std::vector<DailyQuestModule> DailyQuests;
  /// Claimed flags of the daily badge chests.
  std::vector<bool> DailyQuestTargetClaimedStatus;
  /// Index of the next daily notification message.
  int32_t currentNotiIndex = 0;
  /// Carried in the save; not used by the game.
  bool isNew = false;
  /// Carried in the save; not used by the game.
  int32_t timeInstall = 0;
  /// Carried in the save; not used by the game.
  int32_t timeLastOpen = 0;
  /// Carried in the save; not used by the game.
  int32_t daysPlayed = 0;
  /// Carried in the save; not used by the game.
  int32_t totalDays = 0;
  /// Carried in the save; not used by the game.
  int32_t totalSession = 0;
  /// Carried in the save; not used by the game.
  int32_t timeStartBreak = 0;
  /// Number of the level to play next; a value ≤ 0 is read as 1.
  int32_t level = 0;
  /// Carried in the save; not used by the game.
  int32_t indexLevel = 0;
  /// Carried in the save; not used by the game.
  bool isNextLevel = false;
  /// Ads removed by a purchase.
  bool isNoAds = false;
  /// The starter pack was bought.
  bool isStarterPack = false;
  /// The no-ads bundle was bought.
  bool isAdsPack = false;
  /// Carried in the save; not used by the game.
  bool isStarterPack_Spring = false;
  /// Carried in the save; not used by the game.
  bool isStarterPack_Valentine = false;
  /// Carried in the save; not used by the game.
  bool isStarterPack_WhiteValentine = false;
  /// Selected screw skin.
  int32_t currentScrewSkin = 0;
  /// Selected board skin.
  int32_t currentBaseplate = 0;
  /// Carried in the save; not used by the game.
  int32_t currentScrew = 0;
  /// Selected background skin.
  int32_t currentBackgroundSkin = 0;
  /// Carried in the save; not used by the game.
  int32_t easyDuration = 0;
  /// Carried in the save; not used by the game.
  int32_t hardDuration = 0;
  /// Carried in the save; not used by the game.
  int32_t cp_start_norm = 0;
  /// Carried in the save; not used by the game.
  int32_t cp_start_hard = 0;
  /// Carried in the save; not used by the game.
  int32_t easyRetry = 0;
  /// Carried in the save; not used by the game.
  int32_t hardRetry = 0;
  /// Carried in the save; not used by the game.
  int32_t easyTimeHit = 0;
  /// Carried in the save; not used by the game.
  int32_t cp_complete_norm = 0;
  /// Carried in the save; not used by the game.
  bool isFirstPurchased = false;
  /// Memory only: not written to the save text.
  DateTime firstOpenTime;
  /// Carried in the save; not used by the game.
  int32_t countDayPlayed = 0;
  /// Carried in the save; not used by the game.
  int32_t currentDayPlayed = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumFailCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumStartCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterHoleCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterUnscrewCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterUndoCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterHintCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterReplayCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumAdsCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumDailyChallengeCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumTournamentCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumRaceCount = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterHammer = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterStartingTime = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterStartingBomb = 0;
  /// Carried in the save; not used by the game.
  int32_t fbSumBoosterReviveBomb = 0;
  /// Carried in the save; not used by the game.
  int32_t rateStar = 0;
  /// Carried in the save; not used by the game.
  bool ticketInfinity = false;
  /// The app has not yet left its first loading screen; that first time the loading screen opens a level directly instead of the home screen.
  bool isFirstStart = true;
  /// Carried in the save; not used by the game.
  bool isStarterPackFirstOpen = false;
  /// Carried in the save; not used by the game.
  int32_t ticketChestCount = 0;
  /// Carried in the save; not used by the game.
  int32_t ticketChestId = 0;
  /// Carried in the save; not used by the game.
  int32_t ticketChestCountShow = 0;
  /// Carried in the save; not used by the game.
  int32_t ticketRewardCount = 0;
  /// Carried in the save; not used by the game.
  int32_t skinChestCount = 0;
  /// Carried in the save; not used by the game.
  int32_t skinChestId = 0;
  /// Carried in the save; not used by the game.
  int32_t skinChestCountShow = 0;
  /// Carried in the save; not used by the game.
  int32_t skinRewardCount = 0;
  /// Carried in the save; not used by the game.
  int32_t levelChestCountId = 0;
  /// Carried in the save; not used by the game.
  int32_t rewardShareCount = 0;
  /// Carried in the save; not used by the game.
  int32_t countBarCurrent = 0;
  /// Carried in the save; not used by the game.
  int32_t countBarStart = 0;
  /// Carried in the save; not used by the game.
  bool canStartLimitedOffer = false;
  /// Carried in the save; not used by the game.
  double newLimitedTest = 0;
  /// Carried in the save; not used by the game.
  bool isPurchaseIAP = false;
  /// Carried in the save; not used by the game.
  bool isLimitedOffer1 = false;
  /// Carried in the save; not used by the game.
  bool isLimitedOffer2 = false;
  /// Carried in the save; not used by the game.
  bool isLimitedOffer3 = false;
  /// Carried in the save; not used by the game.
  bool preStartLimitedOffer = false;
  /// Carried in the save; not used by the game.
  bool preStartLimitedOfferFirstPurchase = false;
  /// Carried in the save; not used by the game.
  double limitedOfferResetTime = 0;
  /// Carried in the save; not used by the game.
  double limitedOfferNoAdsEndTime = 0;
  /// Carried in the save; not used by the game.
  double adsStartTimeCount = 0;
  /// Carried in the save; not used by the game.
  int32_t adsStartNumCount = 0;
  /// Carried in the save; not used by the game.
  int32_t adsDayReset = 0;
  /// Carried in the save; not used by the game.
  int32_t adsCountInToday = 0;
  /// Carried in the save; not used by the game.
  int32_t currentVersion = 0;
  /// Carried in the save; not used by the game.
  int32_t currentVersionLevelCount = 0;
  /// Carried in the save; not used by the game.
  std::vector<int32_t> newUpdateLevels;
  /// Memory only: not written to the save text.
  std::vector<std::vector<int32_t>> allLevelPools;
  /// Unused; silver tickets are counted in the wallet.
  int32_t silverTicket = 0;
  /// Carried in the save; not used by the game.
  bool isOpenHint = false;
  /// Carried in the save; not used by the game.
  int32_t loseCountUserProperty = 0;
  /// Carried in the save; not used by the game.
  int32_t boosterCountUserProperty = 0;
  /// Carried in the save; not used by the game.
  int32_t rewardAdsCountUserProperty = 0;
  /// Carried in the save; not used by the game.
  int32_t interAdsCountUserProperty = 0;
  /// Carried in the save; not used by the game.
  double skipAdsEndTime = 0;
  /// Carried in the save; not used by the game.
  double skipAdsOfferEndTime = 0;
  /// Carried in the save; not used by the game.
  double skipAdsNextOfferTime = 0;
  /// Carried in the save; not used by the game.
  bool isFirstSkipAds = false;
  /// Carried in the save; not used by the game.
  bool isSkipAdsAlreadyShow = false;
  /// Carried in the save; not used by the game.
  bool didBuySkipAds = false;
  /// Carried in the save; not used by the game.
  bool isSkipAdsAlreadyCheckAfterRemainTime = false;
  /// Carried in the save; not used by the game.
  int32_t rewardSkipAdsCount = 0;
  /// Carried in the save; not used by the game.
  int32_t rewardSkipAdsAfterShowCount = 0;
  /// Carried in the save; not used by the game.
  int32_t rewardSkipAdsCountTarget = 0;
  /// Carried in the save; not used by the game.
  bool canShowTutBomb = false;
  /// Carried in the save; not used by the game.
  bool canShowTutBombArrow = false;
  /// Carried in the save; not used by the game.
  bool isFirstClickFacebook = false;
  /// Carried in the save; not used by the game.
  float totalRevenue = 0;
  /// Carried in the save; not used by the game.
  int32_t currentThres = 0;
  /// A board skin was gained and the skins page's board tab not looked at since.
  bool newBaseplateNoti = false;
  /// A screw skin was gained and the skins page's screw tab not looked at since.
  bool newScrewNoti = false;
  /// A background skin was gained and the skins page's background tab not looked at since.
  bool newBgNoti = false;

  /// The master pass is held (unlock id 1 of BATTLE_PASS_VIP in the wallet). Not stored in the record itself.
  bool isBattlePassVIP() const;
  /// Grants (true) or removes (false) the master pass through the wallet; saves.
  void SetIsBattlePassVIP(bool value);

  /// Number of members of the stored text.
  static constexpr int kFieldCount = 135;

  template <class V>
  void Fields(V& v) {
    v("currentLanguage", currentLanguage);
    v("Items", Items);
    v("lastDay", lastDay);
    v("claimToday", claimToday);
    v("claimExtraToday", claimExtraToday);
    v("currentDailyDay", currentDailyDay);
    v("isResetDaily", isResetDaily);
    v("isMusicOn", isMusicOn);
    v("isSoundOn", isSoundOn);
    v("isVibrate", isVibrate);
    v("allDailyChallengeStatus", allDailyChallengeStatus);
    v("allDailyChallengeRewardStatus", allDailyChallengeRewardStatus);
    v("isTutChallenge", isTutChallenge);
    v("currentDailyChallengeDay", currentDailyChallengeDay);
    v("timeStartBattlePassEvent", timeStartBattlePassEvent);
    v("timeEndBattlePassEvent", timeEndBattlePassEvent);
    v("battlePasssBankProgress", battlePasssBankProgress);
    v("isClaimedBattlePassBank", isClaimedBattlePassBank);
    v("battlePassRewardStatus", battlePassRewardStatus);
    v("battlePassVIPRewardStatus", battlePassVIPRewardStatus);
    v("endlessTreasureCurrentRewardID", endlessTreasureCurrentRewardID);
    v("endlessTimeSub", endlessTimeSub);
    v("endlessTimeEnd", endlessTimeEnd);
    v("canEndlessTreasure", canEndlessTreasure);
    v("startedEndlessTreasure", startedEndlessTreasure);
    v("listVipInfo", listVipInfo);
    v("freeCoinToday", freeCoinToday);
    v("DailyQuests", DailyQuests);
    v("DailyQuestTargetClaimedStatus", DailyQuestTargetClaimedStatus);
    v("currentNotiIndex", currentNotiIndex);
    v("isNew", isNew);
    v("timeInstall", timeInstall);
    v("timeLastOpen", timeLastOpen);
    v("daysPlayed", daysPlayed);
    v("totalDays", totalDays);
    v("totalSession", totalSession);
    v("timeStartBreak", timeStartBreak);
    v("level", level);
    v("indexLevel", indexLevel);
    v("isNextLevel", isNextLevel);
    v("isNoAds", isNoAds);
    v("isStarterPack", isStarterPack);
    v("isAdsPack", isAdsPack);
    v("isStarterPack_Spring", isStarterPack_Spring);
    v("isStarterPack_Valentine", isStarterPack_Valentine);
    v("isStarterPack_WhiteValentine", isStarterPack_WhiteValentine);
    v("currentScrewSkin", currentScrewSkin);
    v("currentBaseplate", currentBaseplate);
    v("currentScrew", currentScrew);
    v("currentBackgroundSkin", currentBackgroundSkin);
    v("easyDuration", easyDuration);
    v("hardDuration", hardDuration);
    v("cp_start_norm", cp_start_norm);
    v("cp_start_hard", cp_start_hard);
    v("easyRetry", easyRetry);
    v("hardRetry", hardRetry);
    v("easyTimeHit", easyTimeHit);
    v("cp_complete_norm", cp_complete_norm);
    v("isFirstPurchased", isFirstPurchased);
    MemoryOnly(v, "firstOpenTime", EmptyRecord{});
    v("countDayPlayed", countDayPlayed);
    v("currentDayPlayed", currentDayPlayed);
    v("fbSumFailCount", fbSumFailCount);
    v("fbSumStartCount", fbSumStartCount);
    v("fbSumBoosterHoleCount", fbSumBoosterHoleCount);
    v("fbSumBoosterUnscrewCount", fbSumBoosterUnscrewCount);
    v("fbSumBoosterUndoCount", fbSumBoosterUndoCount);
    v("fbSumBoosterHintCount", fbSumBoosterHintCount);
    v("fbSumBoosterReplayCount", fbSumBoosterReplayCount);
    v("fbSumAdsCount", fbSumAdsCount);
    v("fbSumDailyChallengeCount", fbSumDailyChallengeCount);
    v("fbSumTournamentCount", fbSumTournamentCount);
    v("fbSumRaceCount", fbSumRaceCount);
    v("fbSumBoosterHammer", fbSumBoosterHammer);
    v("fbSumBoosterStartingTime", fbSumBoosterStartingTime);
    v("fbSumBoosterStartingBomb", fbSumBoosterStartingBomb);
    v("fbSumBoosterReviveBomb", fbSumBoosterReviveBomb);
    v("rateStar", rateStar);
    v("ticketInfinity", ticketInfinity);
    v("isFirstStart", isFirstStart);
    v("isStarterPackFirstOpen", isStarterPackFirstOpen);
    v("ticketChestCount", ticketChestCount);
    v("ticketChestId", ticketChestId);
    v("ticketChestCountShow", ticketChestCountShow);
    v("ticketRewardCount", ticketRewardCount);
    v("skinChestCount", skinChestCount);
    v("skinChestId", skinChestId);
    v("skinChestCountShow", skinChestCountShow);
    v("skinRewardCount", skinRewardCount);
    v("levelChestCountId", levelChestCountId);
    v("rewardShareCount", rewardShareCount);
    v("countBarCurrent", countBarCurrent);
    v("countBarStart", countBarStart);
    v("canStartLimitedOffer", canStartLimitedOffer);
    v("newLimitedTest", newLimitedTest);
    v("isPurchaseIAP", isPurchaseIAP);
    v("isLimitedOffer1", isLimitedOffer1);
    v("isLimitedOffer2", isLimitedOffer2);
    v("isLimitedOffer3", isLimitedOffer3);
    v("preStartLimitedOffer", preStartLimitedOffer);
    v("preStartLimitedOfferFirstPurchase", preStartLimitedOfferFirstPurchase);
    v("limitedOfferResetTime", limitedOfferResetTime);
    v("limitedOfferNoAdsEndTime", limitedOfferNoAdsEndTime);
    v("adsStartTimeCount", adsStartTimeCount);
    v("adsStartNumCount", adsStartNumCount);
    v("adsDayReset", adsDayReset);
    v("adsCountInToday", adsCountInToday);
    v("currentVersion", currentVersion);
    v("currentVersionLevelCount", currentVersionLevelCount);
    v("newUpdateLevels", newUpdateLevels);
    MemoryOnly(v, "allLevelPools", std::vector<int32_t>{});
    v("silverTicket", silverTicket);
    v("isOpenHint", isOpenHint);
    v("loseCountUserProperty", loseCountUserProperty);
    v("boosterCountUserProperty", boosterCountUserProperty);
    v("rewardAdsCountUserProperty", rewardAdsCountUserProperty);
    v("interAdsCountUserProperty", interAdsCountUserProperty);
    v("skipAdsEndTime", skipAdsEndTime);
    v("skipAdsOfferEndTime", skipAdsOfferEndTime);
    v("skipAdsNextOfferTime", skipAdsNextOfferTime);
    v("isFirstSkipAds", isFirstSkipAds);
    v("isSkipAdsAlreadyShow", isSkipAdsAlreadyShow);
    v("didBuySkipAds", didBuySkipAds);
    v("isSkipAdsAlreadyCheckAfterRemainTime", isSkipAdsAlreadyCheckAfterRemainTime);
    v("rewardSkipAdsCount", rewardSkipAdsCount);
    v("rewardSkipAdsAfterShowCount", rewardSkipAdsAfterShowCount);
    v("rewardSkipAdsCountTarget", rewardSkipAdsCountTarget);
    v("canShowTutBomb", canShowTutBomb);
    v("canShowTutBombArrow", canShowTutBombArrow);
    v("isFirstClickFacebook", isFirstClickFacebook);
    v("totalRevenue", totalRevenue);
    v("currentThres", currentThres);
    v("newBaseplateNoti", newBaseplateNoti);
    v("newScrewNoti", newScrewNoti);
    v("newBgNoti", newBgNoti);
  }

 private:
  // Written as {} so the text has one member per field; never read back.
  struct EmptyRecord {
    template <class V>
    void Fields(V&) {}
  };
  // Memory-only members appear in the text as empty members and are never read back, so a reload leaves them fresh.
  template <class V, class T>
  static void MemoryOnly(V& v, std::string_view name, T empty) {
    if constexpr (!std::is_same_v<V, engine::JsonReader>) v(name, empty);
  }
};

}  // namespace game
