#pragma once
// HomeBadgeRules: what the home screen's feature buttons show, as pure functions of the save record and the clock,
// so each rule can be tested on its own.

#include <cstdint>
#include <string>

namespace game {

struct DataSaveModule;

class HomeBadgeRules {
 public:
  /// Wins that fill the spin bar.
  static constexpr int kSpinTarget = 10;
  /// "n/10".
  static std::string SpinText(int progress);
  /// Fill of the spin bar, 0..1.
  static float SpinFill(int progress);
  /// The spin can be opened (badge shown).
  static bool SpinReady(int progress);
  /// Wins still needed before the spin opens (at least 0).
  static int SpinLevelsLeft(int progress);
  /// The remove-ads button hides once both the no-ads purchase and the ads pack are owned.
  static bool RemoveAdsHidden(bool isNoAds, bool isAdsPack);
  /// The starter-pack button hides once the pack is bought.
  static bool StarterPackHidden(bool isStarterPack);
  /// Today's challenge (by day of month, 1-based) is not won yet.
  static bool DailyChallengeBadge(const DataSaveModule& save, int dayOfMonth);
  /// A daily quest whose target is reached is unclaimed, a badge chest is ready, or today's daily reward or its video bonus is unclaimed.
  static bool DailyBadge(const DataSaveModule& save);
  /// A VIP kind (VIP3, VIP7, VIP30) is running at `nowTicks` and today's reward of it is unclaimed.
  static bool VipBadge(const DataSaveModule& save, int64_t nowTicks);
  /// All three VIP kinds run at once (the offers popup is then not shown on entering home).
  static bool AllVipActive(const DataSaveModule& save, int64_t nowTicks);
};

}  // namespace game
