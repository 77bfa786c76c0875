#pragma once
// LumAdsEventListener: the ad events other parts listen to. For now the five paid-impression callbacks, which the
// default events turn into analytics, attribution revenue and the ad counters; the ad adapter raises them on the
// main thread.

#include "engine/core/event.h"
#include "game/ads/lum_ads_ad_value.h"

namespace game {

class LumAdsEventListener {
 public:
  static inline engine::Event<const LumAdsAdValue&> OnAppOpenPaidAction;
  static inline engine::Event<const LumAdsAdValue&> OnBannerPaidAction;
  static inline engine::Event<const LumAdsAdValue&> OnInterstitialPaidAction;
  static inline engine::Event<const LumAdsAdValue&> OnRewardedInterstitialPaidAction;
  static inline engine::Event<const LumAdsAdValue&> OnRewardVideoPaidAction;
};

}  // namespace game
