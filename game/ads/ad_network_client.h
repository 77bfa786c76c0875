#pragma once
// AdNetworkClient: what the ad adapter needs from an ad network's client library — consent, initialisation,
// full-screen ads (load, ask, show, destroy, per-ad events), banner views and response details. The embedded
// implementation is SimulatedAdNetwork; a networked client can stand behind the same interface.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/ads/ad_format.h"

namespace game {

/// A failure reported by the network (load or show).
struct AdNetworkError {
  int code = 0;
  std::string message;
  std::string domain = "ads";
  /// The error record as JSON text.
  std::string ToJson() const;
};

/// What one impression earned.
struct AdPaidEvent {
  int64_t valueMicros = 0;
  /// "UNKNOWN", "ESTIMATED", "PUBLISHER_PROVIDED" or "PRECISE".
  std::string precision;
  std::string currencyCode;
};

/// Who served a loaded ad.
struct AdResponseInfo {
  /// False when no mediation adapter served the ad (the source is then unknown).
  bool hasLoadedAdapter = false;
  std::string adSourceName;
  std::map<std::string, std::string> extras;
};

/// The events of one ad (full-screen or banner view). Each may be empty.
struct AdEventHandlers {
  std::function<void(const AdPaidEvent&)> paid;
  std::function<void()> impression, click, opened, closed, earnedReward;
  std::function<void(const AdNetworkError&)> failedToShow;
};

using AdHandle = uint64_t;  ///< 0 is never a valid ad or view

class AdNetworkClient {
 public:
  using ErrorCallback = std::function<void(std::optional<AdNetworkError>)>;
  virtual ~AdNetworkClient() = default;

  /// Asks for the consent state; `done` gets an error or nothing.
  virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ErrorCallback done) = 0;
  /// The stored consent allows ad requests.
  virtual bool CanRequestAds() const = 0;
  /// Shows the consent form when one is needed; `dismissed` runs once it is answered (at once when none is needed).
  virtual void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) = 0;
  /// Starts the library; `done` gets each mediation adapter's name and whether it is ready.
  virtual void Initialize(std::function<void(std::map<std::string, bool>)> done) = 0;
  /// The request configuration as JSON text (logged in test builds).
  virtual std::string RequestConfigurationJson() const = 0;

  /// Loads a full-screen ad; `done` gets the ad or an error.
  virtual void Load(AdFormat format, const std::string& unitId,
                    std::function<void(AdHandle, std::optional<AdNetworkError>)> done) = 0;
  /// The ad exists and can still be shown.
  virtual bool CanShowAd(AdHandle ad) const = 0;
  virtual void SetEventHandlers(AdHandle ad, AdEventHandlers handlers) = 0;
  /// Shows a full-screen ad; `placement` names where the game shows it. Failures come through failedToShow.
  virtual void Show(AdHandle ad, const std::string& placement) = 0;
  virtual void Destroy(AdHandle ad) = 0;
  virtual AdResponseInfo ResponseInfo(AdHandle ad) const = 0;

  /// Creates a banner view at the bottom of the screen (standard, collapsible or medium rectangle).
  virtual AdHandle CreateBannerView(AdFormat format, const std::string& unitId) = 0;
  /// Loads a view; `extras` go with the request ("collapsible" = "bottom").
  virtual void LoadBannerView(AdHandle view, const std::map<std::string, std::string>& extras,
                              ErrorCallback done) = 0;
  virtual void ShowBannerView(AdHandle view) = 0;
  virtual void HideBannerView(AdHandle view) = 0;
  virtual void DestroyBannerView(AdHandle view) = 0;
  /// Height in screen pixels of a banner of this format across the full screen width.
  virtual float BannerHeightPixels(AdFormat format) const = 0;
};

}  // namespace game
