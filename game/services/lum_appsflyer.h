#pragma once
// LumAppsflyer: the attribution unit — starts once it is initialised and ad consent is known, then sends the
// attribution events (level achieved, interstitial milestones, purchases, ad revenue). Events sent before the start
// wait in memory and go out at the start, in order.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/ads/lum_ads_ad_value.h"
#include "game/services/base_lum_unit.h"
#include "game/services/event_name.h"
#include "game/services/param.h"

namespace game {

class LumAppsflyer : public BaseLUMUnit {
 public:
  /// The account key and application identifier (from the service settings).
  std::string devKey;
  std::string appID;
  std::string UWPAppID;
  std::string macOSAppID;
  bool isDebug = false;
  bool getConversionData = false;
  bool initSuccess = false;
  bool isTCFConsentSuccess = false;

  /// Raised by the ad adapter once ad consent allows requests.
  static engine::Event<>& onTCFConsentSuccess();

  /// Events kept while the service has not started.
  static constexpr size_t kWaitingKept = 512;

  void Awake() override;
  void OnDestroy() override;
  void Init(bool isTestMode) override;
  std::string TypeName() const override { return "LumAppsflyer"; }

  void LogEvent(EventName name, const std::vector<Param>& params);
  void LogEventLevelAchieved(int level);
  void LogEventInterstitialAchieved(uint32_t count, double totalRevenue);
  void LogEventTutoComplete(bool success);
  /// `price`: decimal text.
  void LogEventAfPurchase(const std::string& productID, const std::string& price, const std::string& currency);
  void LogRevenue(const LumAdsAdValue& ad);

  /// The service has started.
  bool started() const { return m_started; }
  /// The currency code the service reports revenue in.
  const std::string& currencyCode() const { return m_currencyCode; }

 private:
  using Params = std::vector<std::pair<std::string, std::string>>;
  void TryStart();
  void Send(std::string name, Params params);

  bool m_started = false;
  std::string m_currencyCode;
  std::deque<std::pair<std::string, Params>> m_waiting;
  engine::EventHandle m_consentHandle = 0;
};

}  // namespace game
