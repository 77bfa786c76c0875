#pragma once
// UltilitiesWexo: maps a booster or reason name to the ad placement its rewarded video is shown for.

#include <string_view>

#include "game/ads/action_show_ads.h"

namespace game {

class UltilitiesWexo {
 public:
  /// "hammerStr" → Booster_Hammer, ..., "complete" → Level_Complete; any other name → Banner_Impression.
  static ActionShowAds ActionShowAdsString(std::string_view name);
};

}  // namespace game
