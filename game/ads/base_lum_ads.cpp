/*
 * Starts an adapter's first loads in three steps a second apart instead of all at once. Removed
 * ads stop the banner, interstitial and app-open steps, while the rewarded kinds go ahead.
 */
#include "game/ads/base_lum_ads.h"

#include "engine/routine/routines.h"
#include "game/ads/lum_ads.h"

namespace game {
namespace {
engine::Routine StagedLoading(BaseLumAds* ads) {
  if (ads->EnableBanner && !LumAds::IsRemoveAds()) ads->InitBanner();
  co_await engine::WaitForSeconds{1.0f};
  // Removal is asked again here because it may have changed during the wait.
  if (ads->EnableInterstitial && !LumAds::IsRemoveAds()) ads->InitInterstitial();
  co_await engine::WaitForSeconds{1.0f};
  if (ads->EnableRewardVideo) ads->InitRewardVideo();
  if (ads->EnableAppOpen && !LumAds::IsRemoveAds()) ads->InitAppOpen();
  if (ads->EnableRewardedInterstitial) ads->InitRewardedInterstitial();
}
}  // namespace

bool BaseLumAds::AdsRemoved() { return LumAds::IsRemoveAds(); }

void BaseLumAds::InitAll() { engine::Routines::Start(this, StagedLoading(this)); }

}  // namespace game
