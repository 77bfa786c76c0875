/*
 * Converts between analytics events and their wire names through one table indexed by the enum
 * value, so the table's order must match the enumerators.
 */
#include "game/services/event_name.h"

#include <array>

namespace game {
namespace {
// A new event needs its name at its own index and a larger kEventNameCount: Rating is 6, so
// kNames[6] is "Rating". A name left out at the end would become an empty entry.
constexpr std::array<std::string_view, kEventNameCount> kNames = {
    "paid_ad_impression_app_open", "paid_ad_impression_banner", "paid_ad_impression_interstitial",
    "paid_ad_impression_video", "paid_ad_impression_native", "paid_ad_impression_rewarded_inter", "Rating",
    "Purchase_Success", "Purchase_Fail", "af_purchase", "Interstitial_Expired", "App_Open_Expired",
    "VideoReward_Expired", "tracking_screen", "Banner_5", "Inter_10", "Tuto_Completed", "Level_Up_2", "Level_Up_3",
    "Level_Up_4", "Level_Up_5", "Level_Up_6", "Interstitial_1", "Interstitial_2", "Interstitial_3", "Interstitial_4",
    "Interstitial_5", "af_tutorial_completion", "af_level_achieved", "af_interstitial_achieved"};
}  // namespace

std::string_view EventNameText(EventName name) {
  const auto i = static_cast<size_t>(name);
  // A value outside the table, such as 30 or a negative one turned huge by the cast, gives an
  // empty view.
  return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<EventName> EventNameFromText(std::string_view text) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == text) return static_cast<EventName>(i);
  return std::nullopt;
}

}  // namespace game
