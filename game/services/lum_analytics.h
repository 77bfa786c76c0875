#pragma once
// LumAnalytics: the analytics unit — the game's events (levels, resources, ad revenue, purchases and any named
// event) queued to the analytics service the settings choose: the local event log, or the log plus the collector.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/services/analytics_service.h"
#include "game/services/base_lum_unit.h"
#include "game/services/event_name.h"
#include "game/services/param.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class LumAnalytics : public BaseLUMUnit {
 public:
  /// The analytics service is ready (set by Init when the outside services are usable).
  static inline bool firebaseInitialized = false;

  /// Wire names of the level events and their common parameters.
  static constexpr const char* kLevelStart = "level_start";
  static constexpr const char* kLevelEnd = "level_end";
  static constexpr const char* kLevelParam = "level";
  static constexpr const char* kSuccessParam = "success";
  static constexpr const char* kValueParam = "value";
  static constexpr const char* kCurrencyParam = "currency";
  /// Key of the install's own identifier in the key-value store.
  static constexpr const char* kUserIdKey = "analytics_user_id";

  using Params = std::vector<std::pair<std::string, std::string>>;

  /// Makes the service from the settings (unless one was installed) so that events sent before Init are kept.
  void Awake() override;
  void OnDestroy() override;
  /// Stores what is queued before the game ends.
  void OnApplicationQuit() override;
  void Init(bool isTest) override;
  std::string TypeName() const override { return "LumAnalytics"; }

  static void LogEvent(EventName name, const std::vector<Param>& params = {});
  static void LogEvent(std::string_view name, const std::vector<Param>& params);
  /// A bare event (no parameters).
  static void LogEvent(std::string_view name);

  static void LogEventLevelStart(int32_t level, std::string_view level_mode);
  static void LogEventLevelEnd(int32_t level, std::string_view level_mode, bool isWin, std::string_view reason);
  static void TrackResourceSpend(int32_t level, std::string_view level_mode, std::string_view resource_currency,
                                 std::string_view amount, std::string_view balance, std::string_view item,
                                 std::string_view itemType);
  /// Sent even before the service is ready.
  static void TrackResourceEarn(int32_t level, std::string_view level_mode, std::string_view resource_currency,
                                std::string_view amount, std::string_view balance, std::string_view item,
                                std::string_view itemType, std::string_view booster);
  /// Sent even before the service is ready. `placement` is the ActionShowAds name.
  static void TrackPaidAdEvent(double value, std::string_view adFormat, int32_t level, std::string_view network,
                               std::string_view placement);
  /// `value`: the price as decimal text.
  static void LogEventIAP(std::string_view value, std::string_view currency, int32_t level,
                          std::string_view productID);

  /// Queues one event to the service in force, ready or not (the attribution unit and the paid-impression
  /// reports use it). Nothing happens when there is no service.
  static void Emit(std::string name, Params params, std::string service = "analytics");

  /// The service in force; null before a unit made one (or a test installed one).
  static AnalyticsService* Service();
  /// Installs a service (tests, tools); null removes it.
  static void SetService(std::shared_ptr<AnalyticsService> service);
  /// Identifier of this run, carried by every event.
  static const std::string& Session();
  /// The install's identifier (the service's user id).
  static const std::string& UserId();
  /// The store the install's identifier lives in (the process-wide one unless replaced; tests). Null restores.
  static void SetStore(engine::KeyValueStore* store);

 private:
  bool m_madeService = false;
};

}  // namespace game
