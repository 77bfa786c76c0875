#pragma once
// EventName: the game's analytics event names; each wire name is the enumerator's name.

#include <optional>
#include <string_view>

namespace game {

enum class EventName {
  paid_ad_impression_app_open = 0,
  paid_ad_impression_banner = 1,
  paid_ad_impression_interstitial = 2,
  paid_ad_impression_video = 3,
  paid_ad_impression_native = 4,
  paid_ad_impression_rewarded_inter = 5,
  Rating = 6,
  Purchase_Success = 7,
  Purchase_Fail = 8,
  af_purchase = 9,
  Interstitial_Expired = 10,
  App_Open_Expired = 11,
  VideoReward_Expired = 12,
  tracking_screen = 13,
  Banner_5 = 14,
  Inter_10 = 15,
  Tuto_Completed = 16,
  Level_Up_2 = 17,
  Level_Up_3 = 18,
  Level_Up_4 = 19,
  Level_Up_5 = 20,
  Level_Up_6 = 21,
  Interstitial_1 = 22,
  Interstitial_2 = 23,
  Interstitial_3 = 24,
  Interstitial_4 = 25,
  Interstitial_5 = 26,
  af_tutorial_completion = 27,
  af_level_achieved = 28,
  af_interstitial_achieved = 29,
};

inline constexpr int kEventNameCount = 30;

std::string_view EventNameText(EventName name);
/// The event whose wire name is exactly `text`.
std::optional<EventName> EventNameFromText(std::string_view text);

}  // namespace game
