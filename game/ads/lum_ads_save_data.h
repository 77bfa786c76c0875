/*
 * Holds an impression counter and a revenue sum for each of five ad kinds. Fields hands every
 * stored member to a visitor by name, while the total is worked out on demand and is not stored.
 */
#pragma once
// LumAdsSaveData: the persistent counts and revenue totals of paid ad impressions (stored as JSON under
// "AdsSaveData").

#include <cstdint>

namespace game {

struct LumAdsSaveData {
  uint32_t InterstitialCount = 0;
  uint32_t BannerCount = 0;
  uint32_t RewardedVideoCount = 0;
  uint32_t AppOpenCount = 0;
  uint32_t RewardedInterstitialCount = 0;
  double InterstitialRevenue = 0;
  double BannerRevenue = 0;
  double RewardedVideoRevenue = 0;
  double AppOpenRevenue = 0;
  double RewardedInterstitialRevenue = 0;

  double TotalRevenue() const {
    return InterstitialRevenue + BannerRevenue + RewardedVideoRevenue + AppOpenRevenue + RewardedInterstitialRevenue;
  }

  static constexpr const char* kKey = "AdsSaveData";

  // The visitor gets mutable references, so the same list can serve reading and writing. The
  // strings are the stored names: changing one detaches the values already saved under it.
  template <class V>
  void Fields(V& v) {
    v("InterstitialCount", InterstitialCount);
    v("BannerCount", BannerCount);
    v("RewardedVideoCount", RewardedVideoCount);
    v("AppOpenCount", AppOpenCount);
    v("RewardedInterstitialCount", RewardedInterstitialCount);
    v("InterstitialRevenue", InterstitialRevenue);
    v("BannerRevenue", BannerRevenue);
    v("RewardedVideoRevenue", RewardedVideoRevenue);
    v("AppOpenRevenue", AppOpenRevenue);
    v("RewardedInterstitialRevenue", RewardedInterstitialRevenue);
  }
};

}  // namespace game
