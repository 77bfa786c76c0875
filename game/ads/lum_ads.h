#pragma once
// LumAds: the one service unit through which the game shows ads — the adapter order from the remote network
// list, the gates (ads removed, levels, intervals), the one-second loading cover before a full-screen ad, the
// app-open ad after time away, and the persistent ad counters.

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "game/ads/action_show_ads.h"
#include "game/ads/ads_config.h"
#include "game/ads/ads_network.h"
#include "game/ads/lum_ads_save_data.h"
#include "game/profile/date_time.h"
#include "game/services/base_lum_unit.h"

namespace engine {
class GameObject;
class KeyValueStore;
}  // namespace engine

namespace game {

class BaseLumAds;

class LumAds : public BaseLUMUnit {
 public:
  using Action = std::function<void()>;

  bool IsTest = false;
  /// Full-screen cover shown while a full-screen ad is prepared.
  engine::GameObject* groupLoading = nullptr;
  /// The app is away because of something the game started (an ad, a store dialog): the next return shows no
  /// app-open ad.
  bool LockAppOpenAds = false;
  std::vector<AdsNetwork> Networks;
  Ads_Network_Config NetworkData;
  Ads_Config ads_Config;
  std::vector<BaseLumAds*> ListAdsControl;
  /// A remote-configuration result (either way) has been handled.
  bool fetchSuccess = false;
  DateTime TimeStartPause;

  /// Raised by the adapter once ad consent allows requests.
  static inline engine::Event<> onTCFConsentSuccess;
  /// When each kind last started showing (the minimum date at first, so the first show is never held back).
  static inline DateTime LastTimeShowInterstitial, LastTimeShowRewardVideo, LastTimeShowRewardedInterstitial,
      LastTimeShowAppOpenAd;

  /// Ads removed by a purchase (isNoAds, isAdsPack) or an active VIP subscription.
  static bool IsRemoveAds();
  /// The paid-impression counters (read from "AdsSaveData" on first use).
  static LumAdsSaveData& AdsSaveData();
  /// Writes the counters under "AdsSaveData".
  static void SaveAdsData();
  /// The store the counters live in (the process-wide one unless replaced; tests). Null restores.
  static void SetStore(engine::KeyValueStore* store);
  /// The clock of the intervals: the game clock.
  static DateTime Now();
  /// Clears the static state (tests).
  static void ResetStatics();

  void Awake() override;
  void OnDestroy() override;
  void Init(bool isTestMode) override;
  void OnFetchComplete(bool success);
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  std::string TypeName() const override { return "LumAds"; }

  void ShowInterstitial(Action onClose, ActionShowAds placement);
  void ShowRewardVideo(Action onClose, Action onNoAds, ActionShowAds placement);
  void ShowRewardedInterstitial(std::function<void(bool)> onClose, Action onFailedToShow, ActionShowAds placement);
  void ShowAppOpen(Action onClose, Action onNoAds, ActionShowAds placement);

  bool HaveReadyInterstitial() const;
  bool HaveReadyRewardVideo() const;
  bool HaveReadyRewardedInterstitial() const;
  bool HaveReadyAppOpen() const;

  void ShowBanner();
  void HideBanner();
  void ShowCollapsibleBanner();
  void HideCollapsibleBanner();
  void ShowRectangleBanner();
  void HideRectangleBanner();
  void ShowBigBanner();
  void HideBigBanner();
  void DestroyBanner();

  void RequestAdsOnUserAction();
  void RequestBannerOnUserAction();
  void RequestInterstitialOnUserAction();
  void RequestRewardVideoOnUserAction();
  void RequestRewardedInterstitialOnUserAction();
  void RequestAppOpenOnUserAction();
  void RequestCollapsibleBannerOnUserAction();
  void RequestRectanbleBannerOnUserAction();
  void RequestBigBannerOnUserAction();

  /// The loading cover is up.
  bool loadingVisible() const { return m_loadingVisible; }
  /// A full-screen routine is between its check and its show (the one-second cover).
  bool preparing() const { return m_preparing; }
  /// Ads run in this game (the "ads off" setting says no).
  static bool AdsEnabled();

 private:
  void SetLoading(bool visible);
  void ReadAdsConfig();
  BaseLumAds* FirstReady(bool (BaseLumAds::*ready)()) const;
  void ForEach(void (BaseLumAds::*request)());
  bool LevelBelow(int level) const;
  static double SecondsSince(DateTime t);

  bool m_loadingVisible = false;
  bool m_preparing = false;
  engine::EventHandle m_fetchHandle = 0;
  std::vector<engine::EventHandle> m_rewardHandles;
};

}  // namespace game
