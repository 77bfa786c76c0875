/*
 * Turns game events into AnalyticsEvent records and hands them to one service shared by the whole
 * process. Awake creates the service unless one was set, and Init must come after it, because it
 * opens the firebaseInitialized gate only when a service exists. The logging methods build their
 * parameters as text and end in Emit, which adds the id, times, session and user. At quit the
 * queue gets a short time to empty, and OnDestroy releases a service made here.
 */
#include "game/services/lum_analytics.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/key_value_store.h"
#include "game/services/collector_analytics_service.h"
#include "game/services/log_manager.h"
#include "game/services/lum_game.h"

namespace game {
namespace {
// The session id is created with this state, so all events of one run share it, while the user id
// is kept in the store across runs. A null store means the default one.
struct State {
  std::shared_ptr<AnalyticsService> service;
  std::string session = AnalyticsEvent::NewId();
  std::string user;
  engine::KeyValueStore* store = nullptr;
};
State& S() {
  static State state;
  return state;
}

// Wall-clock seconds since the Unix epoch with a fraction, so times from different runs can be
// compared.
double Now() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Keeps the order and any repeated names; only the enum name is turned into its text.
LumAnalytics::Params ToParams(const std::vector<Param>& params) {
  LumAnalytics::Params out;
  out.reserve(params.size());
  for (const Param& p : params) out.emplace_back(std::string(ParaNameText(p.paramName)), p.value);
  return out;
}

// Gate of the LogEvent overloads. A refused event is dropped, not queued for later, and the note
// about it appears only in test mode.
bool Ready() {
  if (LumAnalytics::firebaseInitialized) return true;
  LogManager::Log("Can't log");
  return false;
}
}  // namespace

// The caller does not own the result, and it is null until Awake or SetService has provided a
// service.
AnalyticsService* LumAnalytics::Service() { return S().service.get(); }
// Set a service before Awake to have it used instead of a built-in one.
void LumAnalytics::SetService(std::shared_ptr<AnalyticsService> service) { S().service = std::move(service); }
const std::string& LumAnalytics::Session() { return S().session; }
const std::string& LumAnalytics::UserId() { return S().user; }
// The pointer is not owned, so the store must stay alive for as long as Init may run.
void LumAnalytics::SetStore(engine::KeyValueStore* store) { S().store = store; }

void LumAnalytics::Awake() {
  // A service that is already there is kept, and m_madeService is not set, so this object will not
  // release it either.
  if (S().service) return;
  const ServiceSettings& settings = LumGame::Settings();
  const std::filesystem::path dir = engine::KeyValueStore::DataDir();
  // A configured collector address selects the collector service; with an empty one the local
  // service is used.
  if (!settings.analytics_collector_url.empty()) {
    S().service = std::make_shared<CollectorAnalyticsService>(dir, settings);
  } else {
    S().service = std::make_shared<LocalAnalyticsService>(dir, settings);
  }
  m_madeService = true;
}

void LumAnalytics::OnApplicationQuit() {
  // Waits two seconds at most so that quitting cannot hang. A timeout is only logged; nothing is
  // discarded here.
  if (S().service && !S().service->Flush(2.0)) engine::Log::Warning("LumAnalytics: events still queued at quit");
}

void LumAnalytics::OnDestroy() {
  // A service supplied from outside belongs to its supplier and has to outlive this object.
  if (!m_madeService) return;
  // The service's destructor stores whatever is still queued.
  S().service.reset();
  // Closes the gate, so later gated events are dropped instead of being built for a service that
  // is gone.
  firebaseInitialized = false;
}

void LumAnalytics::Init(bool test) {
  isTest = test;
  // Closed first, so each early exit leaves logging off even when an earlier Init had opened it.
  firebaseInitialized = false;
  if (!LumGame::haveDependencies) return;
  try {
    LogManager::Log("Enabling data collection.");
    LogManager::Log("Set user properties.");
    engine::KeyValueStore& store = S().store ? *S().store : engine::KeyValueStore::Default();
    std::string user = store.GetString(kUserIdKey);
    // Only the first run creates an id. Later runs, and repeated calls to Init, read the stored
    // one, which keeps a player's events under the same user.
    if (user.empty()) {
      user = AnalyticsEvent::NewId();
      store.SetString(kUserIdKey, user);
    }
    S().user = user;
    // Without a service the gate stays closed although the user id has been set.
    firebaseInitialized = S().service != nullptr;
    LogManager::Log("Init firebase analytics success ");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("init firebase analytics error : ") + e.what());
    firebaseInitialized = false;
  }
}

// The single way to the service. With no service the event is silently dropped.
void LumAnalytics::Emit(std::string name, Params params, std::string service) {
  State& s = S();
  if (!s.service) return;
  AnalyticsEvent e;
  e.id = AnalyticsEvent::NewId();
  e.name = std::move(name);
  e.service = std::move(service);
  e.params = std::move(params);
  e.time = Now();
  e.playTime = engine::Time::unscaledTime();
  e.session = s.session;
  // Empty until Init has run, which concerns the methods that do not check the gate.
  e.user = s.user;
  s.service->Send(std::move(e));
}

void LumAnalytics::LogEvent(EventName name, const std::vector<Param>& params) {
  if (!Ready()) return;
  LogManager::Log("Log firebase event : " + std::string(EventNameText(name)));
  Emit(std::string(EventNameText(name)), ToParams(params));
}

void LumAnalytics::LogEvent(std::string_view name, const std::vector<Param>& params) {
  if (!Ready()) return;
  LogManager::Log("**********************************************  Log event " + std::string(name));
  Emit(std::string(name), ToParams(params));
}

// The explicit empty vector selects the overload with parameters; passing the name alone would
// call this method again.
void LumAnalytics::LogEvent(std::string_view name) { LogEvent(name, std::vector<Param>{}); }

void LumAnalytics::LogEventLevelStart(int32_t level, std::string_view level_mode) {
  // Tests the flag directly, so a refused event leaves no note, unlike in LogEvent.
  if (!firebaseInitialized) return;
  // Numbers travel as decimal text: level 12 is sent as "12".
  Emit(kLevelStart, {{kLevelParam, std::to_string(level)}, {"level_mode", std::string(level_mode)}});
}

// The result is sent as the text "True" or "False" with a capital letter, so whoever reads the
// events must compare with exactly that spelling.
void LumAnalytics::LogEventLevelEnd(int32_t level, std::string_view level_mode, bool isWin, std::string_view reason) {
  if (!firebaseInitialized) return;
  Emit(kLevelEnd, {{kLevelParam, std::to_string(level)},
                   {"level_mode", std::string(level_mode)},
                   {"reason", std::string(reason)},
                   {kSuccessParam, isWin ? "True" : "False"}});
}

// Amount and balance are sent as the caller wrote them, without parsing or rounding.
void LumAnalytics::TrackResourceSpend(int32_t level, std::string_view level_mode, std::string_view resource_currency,
                                      std::string_view amount, std::string_view balance, std::string_view item,
                                      std::string_view itemType) {
  if (!firebaseInitialized) return;
  Emit("resource_spend", {{kLevelParam, std::to_string(level)},
                          {"level_mode", std::string(level_mode)},
                          {"resource_currency", std::string(resource_currency)},
                          {"amount", std::string(amount)},
                          {"balance", std::string(balance)},
                          {"item", std::string(item)},
                          {"item_type", std::string(itemType)}});
}

// Needs a service but not the gate, so it also works before Init; the same holds for the two
// methods below.
void LumAnalytics::TrackResourceEarn(int32_t level, std::string_view level_mode, std::string_view resource_currency,
                                     std::string_view amount, std::string_view balance, std::string_view item,
                                     std::string_view itemType, std::string_view booster) {
  Emit("resource_earn", {{kLevelParam, std::to_string(level)},
                         {"level_mode", std::string(level_mode)},
                         {"resource_currency", std::string(resource_currency)},
                         {"amount", std::string(amount)},
                         {"balance", std::string(balance)},
                         {"item", std::string(item)},
                         {"item_type", std::string(itemType)},
                         {"booster", std::string(booster)}});
}

// The currency is fixed, so the value must already be in US dollars.
void LumAnalytics::TrackPaidAdEvent(double value, std::string_view adFormat, int32_t level, std::string_view network,
                                    std::string_view placement) {
  Emit("ad_revenue_sdk", {{kValueParam, NumberText(value)},
                          {kCurrencyParam, "USD"},
                          {"ad_format", std::string(adFormat)},
                          {kLevelParam, std::to_string(level)},
                          {"ad_network", std::string(network)},
                          {"placement", std::string(placement)}});
}

// Price and currency are passed on as given, with no conversion, so the two must belong together.
void LumAnalytics::LogEventIAP(std::string_view value, std::string_view currency, int32_t level,
                               std::string_view productID) {
  Emit("iap_sdk", {{kLevelParam, std::to_string(level)},
                   {kValueParam, std::string(value)},
                   {kCurrencyParam, std::string(currency)},
                   {"product_id", std::string(productID)}});
}

}  // namespace game
