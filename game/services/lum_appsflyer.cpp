/*
 * Holds attribution events back until Init has found an account key and application identifier and
 * the consent event has been raised, then passes them to LumAnalytics::Emit under the service name
 * "attribution". The two conditions may come in either order, since each calls TryStart and the
 * later one makes the start. The logging methods only shape names and parameters; Send decides
 * whether an event waits or leaves.
 */
#include "game/services/lum_appsflyer.h"

#include "engine/core/log.h"
#include "game/services/log_manager.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"

namespace game {

engine::Event<>& LumAppsflyer::onTCFConsentSuccess() {
  static engine::Event<> event;
  return event;
}

void LumAppsflyer::Awake() {
  m_consentHandle = onTCFConsentSuccess().Subscribe([this] {
    isTCFConsentSuccess = true;
    TryStart();
  });
}

void LumAppsflyer::OnDestroy() { onTCFConsentSuccess().Unsubscribe(m_consentHandle); }

void LumAppsflyer::Init(bool isTestMode) {
  isTest = isTestMode;
  isDebug = isTestMode;
  const ServiceSettings& settings = LumGame::Settings();
  // Values already set on the unit win; the settings only fill what is empty.
  if (devKey.empty()) devKey = settings.attribution_dev_key;
  if (appID.empty()) appID = settings.attribution_app_id;
  getConversionData = getConversionData || settings.attribution_conversion_data;
  if (devKey.empty() || appID.empty()) {
    LogManager::Log("LumAppsflyer: no account key or application identifier in the service settings");
    return;
  }
  initSuccess = true;
  TryStart();
}

void LumAppsflyer::TryStart() {
  if (m_started || !initSuccess || !isTCFConsentSuccess) return;
  // Set before the queue is drained: otherwise Send would put each event back into m_waiting and
  // the loop would not end.
  m_started = true;
  LogManager::Log("LumAppsflyer: attribution started");
  while (!m_waiting.empty()) {
    auto [name, params] = std::move(m_waiting.front());
    m_waiting.pop_front();
    Send(std::move(name), std::move(params));
  }
}

void LumAppsflyer::Send(std::string name, Params params) {
  if (!m_started) {
    // When the queue is full the oldest event gives way: with 512 waiting, one more pushes out the
    // first.
    m_waiting.emplace_back(std::move(name), std::move(params));
    while (m_waiting.size() > kWaitingKept) m_waiting.pop_front();
    return;
  }
  // Added on sending, not on queueing, so events that waited carry the currency code known at the
  // start.
  if (!m_currencyCode.empty()) params.emplace_back("currency_code", m_currencyCode);
  params.emplace_back("app_id", appID);
  LumAnalytics::Emit(std::move(name), std::move(params), "attribution");
}

void LumAppsflyer::LogEvent(EventName name, const std::vector<Param>& params) {
  Params values;
  for (const Param& p : params) {
    // A currency parameter is not sent under its own name: it is remembered, and Send adds it to
    // this event and later ones. Revenue sets the code to USD, so when a list holds both, the
    // later entry decides.
    if (p.paramName == ParaName::currency) {
      m_currencyCode = p.value;
    } else if (p.paramName == ParaName::Revenue) {
      m_currencyCode = "USD";
      values.emplace_back("af_revenue", p.value);
    } else {
      values.emplace_back(std::string(ParaNameText(p.paramName)), p.value);
    }
  }
  Send(std::string(EventNameText(name)), std::move(values));
}

void LumAppsflyer::LogEventLevelAchieved(int level) {
  Send("af_level_achieved", {{"af_level", std::to_string(level)}});
}

void LumAppsflyer::LogEventInterstitialAchieved(uint32_t count, double /*totalRevenue*/) {
  Send("af_interstitial_achieved", {{"af_interstitial", std::to_string(count)}});
}

void LumAppsflyer::LogEventTutoComplete(bool success) {
  Send("af_tutorial_completion", {{"af_success", success ? "True" : "False"}});
}

void LumAppsflyer::LogEventAfPurchase(const std::string& productID, const std::string& price,
                                      const std::string& currency) {
  Send("af_purchase", {{"af_content_id", productID}, {"af_revenue", price}, {"af_currency", currency}});
}

void LumAppsflyer::LogRevenue(const LumAdsAdValue& ad) {
  Send("af_ad_revenue", {{"monetization_network", ad.Network},
                         {"mediation_network", std::string(AdsNetworkText(ad.Mediation_Platform))},
                         {"revenue", NumberText(ad.Value)},
                         {"currency", ad.CurrencyCode},
                         {"ad_unit", ad.UnitID},
                         {"ad_type", ad.Ad_Format},
                         {"ActionShowAds", std::string(ActionShowAdsText(ad.actionShowAds))},
                         {"precision", ad.Precision}});
}

}  // namespace game
