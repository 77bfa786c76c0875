/*
 * Declares one group of static events for each ad kind, so a raiser and its listeners meet here
 * without holding a reference to each other. Plain events carry no data, Error events carry the
 * failure record and Paid events carry the earnings of one impression. Each kind has separate
 * events for loading, showing and earning, so a listener subscribes to just the stage it needs.
 */
#pragma once
// LumAdsEventListener: the ad events other parts listen to (analytics, reward buttons, the ad screens). The
// adapter raises them on the main thread.

#include "engine/core/event.h"
#include "game/ads/lum_ads_ad_error.h"
#include "game/ads/lum_ads_ad_value.h"

namespace game {

class LumAdsEventListener {
 public:
  using Plain = engine::Event<>;
  using Error = engine::Event<const LumAdsAdError&>;
  using Paid = engine::Event<const LumAdsAdValue&>;

  static inline Plain OnBannerShowAction, OnBannerHideAction, OnBannerLoadedAction, OnBannerClickAction,
      OnBannerImpressionAction, OnBannerOpenAction, OnBannerCloseAction;
  // The record is passed by reference, so a listener that needs it after the call should keep its
  // own copy.
  static inline Error OnBannerFailedToLoadAction;
  static inline Paid OnBannerPaidAction;

  static inline Plain OnRectangleBannerShowAction, OnRectangleBannerHideAction, OnRectangleBannerLoadedAction,
      OnRectangleBannerClickAction, OnRectangleBannerImpressionAction, OnRectangleBannerOpenAction,
      OnRectangleBannerCloseAction;
  static inline Error OnRectangleBannerFailedToLoadAction;
  static inline Paid OnRectangleBannerPaidAction;

  // Collapsible banners have just show and hide here, with no load, failure or paid event of their
  // own.
  static inline Plain OnCollapsibleBannerShowAction, OnCollapsibleBannerHideAction;

  static inline Plain OnInterstitialShowAction, OnInterstititalCloseAction, OnInterstitialLoadedAction,
      OnInterstitialImpressionAction, OnInterstitialClickAction;
  static inline Error OnInterstitialFailedToLoadAction, OnInterstitialFailedToShowAction;
  static inline Paid OnInterstitialPaidAction;

  // The reward has its own event beside close, so a close alone does not tell a listener that the
  // reward was earned.
  static inline Plain OnRewardVideoShowAction, OnRewardVideoCloseAction, OnRewardVideoLoadedAction,
      OnRewardVideoImpressionAction, OnRewardVideoClickAction, OnRewardVideoRewardAction;
  static inline Error OnRewardVideoFailedToLoadAction, OnRewardVideoFailedToShowAction;
  static inline Paid OnRewardVideoPaidAction;

  static inline Plain OnAppOpenShowAction, OnAppOpenCloseAction, OnAppOpenLoadedAction, OnAppOpenImpressionAction,
      OnAppOpenClickAction;
  static inline Error OnAppOpenFailedToLoadAction, OnAppOpenFailedToShowAction;
  static inline Paid OnAppOpenPaidAction;

  static inline Plain OnRewardedInterstitialShowAction, OnRewardedInterstitialCloseAction,
      OnRewardedInterstitialLoadedAction, OnRewardedInterstitialImpressionAction, OnRewardedInterstitialClickAction,
      OnRewardedInterstitialRewardAction;
  static inline Error OnRewardedInterstitialFailedToLoadAction, OnRewardedInterstitialFailedToShowAction;
  static inline Paid OnRewardedInterstitialPaidAction;
};

}  // namespace game
