#pragma once
// LumAdmob: the game's ad-network adapter. It asks for ad consent first (no consent: the library is never
// started and nothing loads), then keeps one ad of each enabled kind loaded through the network client, shows
// them when the ad manager asks, reloads after each show, treats full-screen ads older than an hour as expired,
// and reports every ad event and paid impression to LumAdsEventListener.

#include <optional>
#include <string>

#include "game/ads/ad_network_client.h"
#include "game/ads/base_lum_ads.h"
#include "game/ads/lum_ads_ad_value.h"
#include "game/services/event_name.h"

namespace game {

class LumAdmob : public BaseLumAds {
 public:
  /// Full-screen ads loaded longer ago than this are not shown (seconds).
  static constexpr double kExpirySeconds = 3600;

  /// The consent state allows ad requests.
  bool canRequestAds = false;
  AdHandle _bannerView = 0, collapsibleBanner = 0, _rectangleBannerView = 0;
  /// A standard-banner show was asked for at least once / happened at least once.
  bool isShowedBanner = false, hasShowBanner = false;
  AdHandle _interstitial = 0, _rewardVideo = 0, _appOpen = 0, _rewardedInterstitial = 0;
  /// The viewer earned the reward of the ad now showing.
  bool canRewardByVideo = false, canRewardByRewardedInterstitial = false;

  /// The network client (must outlive the adapter). Without one, the adapter uses a SimulatedAdNetwork on its
  /// own object, adding one when there is none.
  void SetClient(AdNetworkClient* client) { m_client = client; }
  AdNetworkClient* client() const { return m_client; }

  void Awake() override;
  std::string TypeName() const override { return "LumAdmob"; }

  void Initialize(bool isTest, const Ads_Config& config) override;
  void OnRemoteConfigFetched(const Ads_Config& config) override;

  bool HaveReadyBanner() override { return _bannerView != 0; }
  void InitBanner() override;
  void LoadBanner() override;
  void RegisterBannerEvents() override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void RequestBannerOnUserAction() override;

  bool HaveReadyCollapsibleBanner() override { return collapsibleBanner != 0; }
  void InitCollapsibleBanner() override;
  void LoadCollapsibleBanner() override;
  void RegisterCollapsibleBannerEvents() override;
  void ShowCollapsibleBanner() override;
  void HideCollapsibleBanner() override;
  void DestroyCollapsibleBanner() override;
  void RequestCollapsibleBannerOnUserAction() override;

  bool HaveReadyRectangleBanner() override { return _rectangleBannerView != 0; }
  void InitRectangleBanner() override;
  void LoadRectangleBanner() override;
  void RegisterRectangleBannerEvents() override;
  void ShowRectangleBanner() override;
  void HideRectangleBanner() override;
  void DestroyRectangleBanner() override;
  void RequestRectangleBannerOnUserAction() override;

  bool HaveReadyInterstitial() override { return Ready(AdFormat::Interstitial); }
  void InitInterstitial() override { LoadInterstitial(); }
  void LoadInterstitial() override;
  void RegisterInterstitialEvents() override { RegisterFullScreen(AdFormat::Interstitial); }
  void ShowInterstitial(Action onClose, ActionShowAds placement) override;
  void RequestInterstitialOnUserAction() override { Request(AdFormat::Interstitial); }

  bool HaveReadyRewardVideo() override { return Ready(AdFormat::RewardedVideo); }
  void InitRewardVideo() override { LoadRewardVideo(); }
  void LoadRewardVideo() override { LoadFullScreen(AdFormat::RewardedVideo); }
  void RegisterRewardVideoEvents() override { RegisterFullScreen(AdFormat::RewardedVideo); }
  void ShowRewardVideo(Action onClose, Action onNoAds, ActionShowAds placement) override;
  void RequestRewardVideoOnUserAction() override { Request(AdFormat::RewardedVideo); }

  bool HaveReadyAppOpen() override { return Ready(AdFormat::AppOpen); }
  void InitAppOpen() override { LoadAppOpen(); }
  void LoadAppOpen() override { LoadFullScreen(AdFormat::AppOpen); }
  void RegisterAppOpenEvents() override { RegisterFullScreen(AdFormat::AppOpen); }
  void ShowAppOpen(Action onClose, Action onNoAds, ActionShowAds placement) override;
  void RequestAppOpenOnUserAction() override { Request(AdFormat::AppOpen); }

  bool HaveReadyRewardedInterstitial() override { return Ready(AdFormat::RewardedInterstitial); }
  void InitRewardedInterstitial() override { LoadRewardedInterstitial(); }
  void LoadRewardedInterstitial() override { LoadFullScreen(AdFormat::RewardedInterstitial); }
  void RegisterRewardedInterstitialEvents() override { RegisterFullScreen(AdFormat::RewardedInterstitial); }
  void ShowRewardedInterstitial(std::function<void(bool)> onClose, Action onFailedToShow,
                                ActionShowAds placement) override;
  void RequestRewardedInterstitialOnUserAction() override { Request(AdFormat::RewardedInterstitial); }

  /// The paid-impression record of an ad (banner view or full-screen ad).
  LumAdsAdValue MakeValue(AdHandle ad, AdFormat format, ActionShowAds placement, const std::string& unitId,
                          const AdPaidEvent& paid) const;

 private:
  struct Slot;
  Slot SlotOf(AdFormat f);
  bool Ready(AdFormat f);
  void LoadFullScreen(AdFormat f);
  void Request(AdFormat f);
  void RegisterFullScreen(AdFormat f);
  void OnFullScreenClosed(AdFormat f);
  void OnFullScreenFailedToShow(AdFormat f, const AdNetworkError& e);
  void ApplyFullScreenIds();
  void ApplyBannerIds();
  void ApplyEarlyLevelRule();
  void OnConsentInfoUpdated(std::optional<AdNetworkError> error);
  void RegisterBannerView(AdHandle view, AdFormat format);
  void LoadBannerKind(AdFormat f);
  /// Runs `fn` on the main thread in the next frame, unless the adapter is gone by then.
  void NextFrame(std::function<void()> fn);

  AdNetworkClient* m_client = nullptr;
};

}  // namespace game
