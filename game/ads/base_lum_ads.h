/*
 * Gives each ad kind the same set of state and operations, so the ad manager can drive an adapter
 * without knowing its network. An adapter is initialised first, then InitAll starts the staged
 * loads, and later calls show, hide or request ads again. The flags and callbacks are public
 * members shared between the adapter that updates them and the code that reads them.
 */
#pragma once
// BaseLumAds: the base of every ad-network adapter, a component on a child of the ad manager's object. It holds
// the state the ad manager reads and declares every operation the manager drives.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/ads/action_show_ads.h"
#include "game/ads/ads_config.h"
#include "game/ads/ads_network.h"
#include "game/ads/ads_unit.h"
#include "game/profile/date_time.h"

namespace game {

class BaseLumAds : public engine::Component {
 public:
  using Action = std::function<void()>;

  /// The network library is initialised.
  bool Inited = false;
  /// Placement of the current full-screen show.
  ActionShowAds ActionShowAdsName = ActionShowAds::Banner_Impression;
  // Copy of the last configuration received; LumAdmob replaces it in Initialize and again when the
  // remote one arrives.
  Ads_Config ads_Config;
  AdsNetwork Network = AdsNetwork::admob;
  bool IsTest = false;

  bool EnableBanner = true;
  AdsUnit BannerID;
  // Loading runs from the request to its answer and blocks a second request. Loaded is set by a
  // successful answer. Showing follows the show and hide calls.
  bool IsBannerShowing = false, isBannerLoaded = false, isLoadingBanner = false;
  // Off while the rectangle banner is on: the remote configuration in LumAdmob switches between
  // the two and leaves one enabled.
  bool EnableCollapsibleBanner = false;
  AdsUnit CollapsibleBannerID;
  bool IsCollapsibleBannerShowing = false, isCollapsibleBannerLoaded = false, isLoadingCollapsibleBanner = false;
  bool EnableRectangleBanner = true;
  AdsUnit rectangleBannerId;
  bool IsRectangleBannerShowing = false, isRectangleBannerLoaded = false, isLoadingRectangleBanner = false;

  bool EnableInterstitial = true, isLoadingInterstitial = false;
  // Good for one show: LumAdmob moves the close callback out and clears it before calling it, so a
  // callback may start another show without its own being wiped.
  Action OnInterstitialCloseAction, OnInterstitialFailedToShowAction;
  AdsUnit InterstitialID;
  // Time the ad arrived, from which LumAdmob works out its age.
  DateTime LastTimeInterstitialLoaded;

  bool EnableRewardVideo = true, isLoadingRewardVideo = false;
  // One of these runs at most per show, and LumAdmob clears both when either outcome is known.
  Action OnRewardVideoCloseAction, OnRewardVideoFailedToShowAction;
  AdsUnit RewardVideoID;
  DateTime LastTimeRewardVideoLoaded;

  bool EnableAppOpen = true, isLoadingAppOpen = false;
  Action OnAppOpenCloseAction, OnAppOpenFailedToShowAction;
  AdsUnit AppOpenID;
  DateTime LastTimeAppOpenLoaded;

  bool EnableRewardedInterstitial = true, isLoadingRewardedInter = false;
  // LumAdmob passes true after an earned reward and false when there was no ad to show.
  std::function<void(bool)> OnRewardedInterstitialCloseAction;
  Action OnRewardedInterstitialFailedToShowAction;
  AdsUnit RewardedInterstitialID;
  DateTime LastTimeRewardedInterstitialLoaded;

  virtual void Initialize(bool isTest, const Ads_Config& config) = 0;
  virtual void OnRemoteConfigFetched(const Ads_Config& config) = 0;

  // The operations come in the same pattern for each banner kind: Init makes a fresh view and
  // loads it, Load fills it, Register attaches the handlers, which belong to one view and must be
  // attached again to a new one.
  virtual bool HaveReadyBanner() = 0;
  virtual void InitBanner() = 0;
  virtual void LoadBanner() = 0;
  virtual void RegisterBannerEvents() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  // Starts a load when none has succeeded yet; it does not show anything.
  virtual void RequestBannerOnUserAction() = 0;

  virtual bool HaveReadyCollapsibleBanner() = 0;
  virtual void InitCollapsibleBanner() = 0;
  virtual void LoadCollapsibleBanner() = 0;
  virtual void RegisterCollapsibleBannerEvents() = 0;
  virtual void ShowCollapsibleBanner() = 0;
  virtual void HideCollapsibleBanner() = 0;
  virtual void DestroyCollapsibleBanner() = 0;
  virtual void RequestCollapsibleBannerOnUserAction() = 0;

  virtual bool HaveReadyRectangleBanner() = 0;
  virtual void InitRectangleBanner() = 0;
  virtual void LoadRectangleBanner() = 0;
  virtual void RegisterRectangleBannerEvents() = 0;
  virtual void ShowRectangleBanner() = 0;
  virtual void HideRectangleBanner() = 0;
  virtual void DestroyRectangleBanner() = 0;
  virtual void RequestRectangleBannerOnUserAction() = 0;

  virtual bool HaveReadyInterstitial() = 0;
  virtual void InitInterstitial() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void RegisterInterstitialEvents() = 0;
  // In LumAdmob onClose also runs when no ad is ready or the show fails, so the caller can
  // continue the game from it alone.
  virtual void ShowInterstitial(Action onClose, ActionShowAds placement) = 0;
  virtual void RequestInterstitialOnUserAction() = 0;

  virtual bool HaveReadyRewardVideo() = 0;
  virtual void InitRewardVideo() = 0;
  virtual void LoadRewardVideo() = 0;
  virtual void RegisterRewardVideoEvents() = 0;
  // LumAdmob calls onClose only if the reward was earned, and onNoAds when no ad is ready or the
  // show fails. A video closed early calls neither, so a caller must not wait on them to restore
  // its state.
  virtual void ShowRewardVideo(Action onClose, Action onNoAds, ActionShowAds placement) = 0;
  virtual void RequestRewardVideoOnUserAction() = 0;

  virtual bool HaveReadyAppOpen() = 0;
  virtual void InitAppOpen() = 0;
  virtual void LoadAppOpen() = 0;
  virtual void RegisterAppOpenEvents() = 0;
  virtual void ShowAppOpen(Action onClose, Action onNoAds, ActionShowAds placement) = 0;
  virtual void RequestAppOpenOnUserAction() = 0;

  virtual bool HaveReadyRewardedInterstitial() = 0;
  virtual void InitRewardedInterstitial() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual void RegisterRewardedInterstitialEvents() = 0;
  virtual void ShowRewardedInterstitial(std::function<void(bool)> onClose, Action onFailedToShow,
                                        ActionShowAds placement) = 0;
  virtual void RequestRewardedInterstitialOnUserAction() = 0;

  /// The staged loading after initialisation: standard banner, then (1 s later) the interstitial, then (1 s
  /// later) the rewarded video, app-open ad and rewarded interstitial.
  void InitAll();

 protected:
  /// Ads are removed for this player (the ad manager's rule).
  static bool AdsRemoved();
};

}  // namespace game
