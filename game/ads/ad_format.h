#pragma once
// AdFormat: the seven kinds of ad the network client loads and shows.

#include <array>
#include <string_view>

namespace game {

enum class AdFormat {
  Banner = 0,
  CollapsibleBanner = 1,
  RectangleBanner = 2,
  Interstitial = 3,
  RewardedVideo = 4,
  AppOpen = 5,
  RewardedInterstitial = 6,
};
constexpr int kAdFormatCount = 7;

/// The format text reported with a paid impression ("banner", "inter", "rewarded", "app_open", "rewarded_inter").
constexpr std::string_view AdFormatText(AdFormat f) {
  constexpr std::array<std::string_view, kAdFormatCount> kText = {"banner",   "banner",   "banner",        "inter",
                                                                  "rewarded", "app_open", "rewarded_inter"};
  return kText[static_cast<size_t>(f)];
}
/// A readable name for logs, settings and the automation state.
constexpr std::string_view AdFormatName(AdFormat f) {
  constexpr std::array<std::string_view, kAdFormatCount> kName = {
      "banner", "collapsible_banner", "rectangle_banner", "interstitial", "rewarded_video", "app_open",
      "rewarded_interstitial"};
  return kName[static_cast<size_t>(f)];
}
constexpr bool IsFullScreen(AdFormat f) { return static_cast<int>(f) >= static_cast<int>(AdFormat::Interstitial); }
constexpr bool IsRewarded(AdFormat f) { return f == AdFormat::RewardedVideo || f == AdFormat::RewardedInterstitial; }

}  // namespace game
