#include "game/frontend/home_badge_rules.h"

#include <algorithm>

#include "game/profile/daily_quest_manager.h"
#include "game/profile/data_save_module.h"

namespace game {
namespace {
bool VipRunning(const DataSaveModule& save, VipType type, int64_t now, bool* unclaimed = nullptr) {
  for (const VipInfo& v : save.listVipInfo)
    if (v.viptype == type && v.timeStart <= now && now < v.timeEnd) {
      if (unclaimed) *unclaimed = !v.dayClaimed;
      return true;
    }
  return false;
}
}  // namespace

std::string HomeBadgeRules::SpinText(int progress) {
  return std::to_string(std::max(progress, 0)) + "/" + std::to_string(kSpinTarget);
}

float HomeBadgeRules::SpinFill(int progress) {
  return std::clamp(static_cast<float>(progress) / static_cast<float>(kSpinTarget), 0.0f, 1.0f);
}

bool HomeBadgeRules::SpinReady(int progress) { return progress > kSpinTarget - 1; }

int HomeBadgeRules::SpinLevelsLeft(int progress) { return std::max(kSpinTarget - progress, 0); }

bool HomeBadgeRules::RemoveAdsHidden(bool isNoAds, bool isAdsPack) { return isNoAds && isAdsPack; }

bool HomeBadgeRules::StarterPackHidden(bool isStarterPack) { return isStarterPack; }

bool HomeBadgeRules::DailyChallengeBadge(const DataSaveModule& save, int dayOfMonth) {
  if (dayOfMonth < 1) return false;
  auto i = static_cast<size_t>(dayOfMonth - 1);
  // A day the record has no flag for has not been won.
  return i >= save.allDailyChallengeStatus.size() || !save.allDailyChallengeStatus[i];
}

bool HomeBadgeRules::DailyBadge(const DataSaveModule& save) {
  if (!save.claimToday || !save.claimExtraToday) return true;
  return DailyQuestManager::NotiStatus(save);
}

bool HomeBadgeRules::VipBadge(const DataSaveModule& save, int64_t nowTicks) {
  for (VipType t : {VipType::VIP3, VipType::VIP30, VipType::VIP7}) {
    bool unclaimed = false;
    if (VipRunning(save, t, nowTicks, &unclaimed) && unclaimed) return true;
  }
  return false;
}

bool HomeBadgeRules::AllVipActive(const DataSaveModule& save, int64_t nowTicks) {
  return VipRunning(save, VipType::VIP3, nowTicks) && VipRunning(save, VipType::VIP7, nowTicks) &&
         VipRunning(save, VipType::VIP30, nowTicks);
}

}  // namespace game
