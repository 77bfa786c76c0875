#pragma once
// SimulatedAdNetwork: the embedded ad network. It behaves like a real one under a seed — consent stored on the
// device, load latency, fill rate, load errors, expiry of old full-screen ads, paid impressions with values —
// and keeps what is on screen (the creative playing, banners, the consent form) for the game's UI to draw and
// answer. Time is the engine's unscaled clock, so tests run it on the virtual clock.

#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ads/ad_network_client.h"
#include "game/ads/ads_settings.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class SimulatedAdNetwork : public engine::Component, public AdNetworkClient {
 public:
  /// Key of the stored consent answer: 0 none yet, 1 granted, 2 refused.
  static constexpr const char* kConsentKey = "ads_consent_status";
  /// Name of the one mediation adapter the network reports.
  static constexpr const char* kAdapterName = "SimulatedMediation";

  /// A full-screen ad on screen.
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    AdHandle ad = 0;
    std::string placement;
    std::string source;
    std::string unitId;
    double startedAt = 0;
    double duration = 0;
    double closableAfter = 0;
    bool rewardEarned = false;
  };
  /// A banner view.
  struct BannerView {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    bool loaded = false;
    bool loading = false;
    bool visible = false;
    std::string source;
    double nextPaidAt = 0;
    AdEventHandlers handlers;
  };

  /// The settings and seed in force are read when the component wakes; Configure replaces them (tests).
  void Configure(const AdsSettings& settings, uint64_t seed);
  /// The consent answer is stored here (the process-wide store unless replaced; tests).
  void SetStore(engine::KeyValueStore* store) { m_store = store; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SimulatedAdNetwork"; }

  // AdNetworkClient
  void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ErrorCallback done) override;
  bool CanRequestAds() const override;
  void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) override;
  void Initialize(std::function<void(std::map<std::string, bool>)> done) override;
  std::string RequestConfigurationJson() const override;
  void Load(AdFormat format, const std::string& unitId,
            std::function<void(AdHandle, std::optional<AdNetworkError>)> done) override;
  bool CanShowAd(AdHandle ad) const override;
  void SetEventHandlers(AdHandle ad, AdEventHandlers handlers) override;
  void Show(AdHandle ad, const std::string& placement) override;
  void Destroy(AdHandle ad) override;
  AdResponseInfo ResponseInfo(AdHandle ad) const override;
  AdHandle CreateBannerView(AdFormat format, const std::string& unitId) override;
  void LoadBannerView(AdHandle view, const std::map<std::string, std::string>& extras, ErrorCallback done) override;
  void ShowBannerView(AdHandle view) override;
  void HideBannerView(AdHandle view) override;
  void DestroyBannerView(AdHandle view) override;
  float BannerHeightPixels(AdFormat format) const override;

  /// The network's published sample unit of a kind (what test builds load).
  static std::string SampleUnitId(AdFormat format);

  // What the UI draws and answers.
  const std::optional<Showing>& showing() const { return m_showing; }
  /// Seconds until the creative has played out (0 once it has).
  double SecondsLeft() const;
  /// The close button may be pressed.
  bool CanClose() const;
  /// The player closed the creative; false (nothing happens) while closing is not allowed yet.
  bool CloseShowing();
  /// The player tapped the creative.
  void ClickShowing();
  bool consentFormShowing() const { return static_cast<bool>(m_consentDismissed); }
  /// The player answered the consent form.
  void AnswerConsent(bool granted);
  /// Banner views that are loaded and shown, in creation order.
  std::vector<const BannerView*> VisibleBanners() const;
  bool initialized() const { return m_initialized; }
  const AdsSettings& settings() const { return m_settings; }

 private:
  struct Ad {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string source;
    double loadedAt = 0;
    bool used = false;
    AdEventHandlers handlers;
  };
  void After(double seconds, std::function<void()> fn);
  double Now() const;
  double Roll();
  AdPaidEvent DrawPaid(AdFormat format);
  engine::KeyValueStore& Store() const;
  int ConsentStatus() const;

  AdsSettings m_settings;
  bool m_configured = false;
  std::mt19937_64 m_random;
  engine::KeyValueStore* m_store = nullptr;
  bool m_initialized = false;
  AdHandle m_next = 1;
  std::map<AdHandle, Ad> m_ads;
  std::map<AdHandle, BannerView> m_views;
  std::optional<Showing> m_showing;
  // A full-screen ad and the consent form cover the game the way a platform's screens do: the game's clock stands
  // still under them (timer, bombs, physics, tweens on game time) and runs on from where it was once they close.
  void FreezeGame();
  void ThawGame();
  int m_covers = 0;
  float m_frozenTimeScale = 1;
  ErrorCallback m_consentDismissed;
  struct Pending {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Pending> m_pending;
  uint64_t m_order = 0;
};

}  // namespace game
