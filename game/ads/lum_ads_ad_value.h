#pragma once
// LumAdsAdValue: what one paid ad impression earned, as the ad adapter reports it.

#include <cstdint>
#include <string>

#include "game/ads/action_show_ads.h"
#include "game/ads/ads_network.h"

namespace game {

struct LumAdsAdValue {
  AdsNetwork Mediation_Platform = AdsNetwork::admob;
  /// The ad source that served the ad.
  std::string Network;
  std::string Precision;
  int64_t Valuemicros = 0;
  /// Currency units.
  double Value = 0;
  std::string CurrencyCode;
  std::string Ad_Format;
  std::string UnitID;
  ActionShowAds actionShowAds = ActionShowAds::Banner_Impression;
  std::string mediationGroupName;
  std::string mediationABTestName;
  std::string mediationABTestVariant;
};

}  // namespace game
