#pragma once
// AnalyticsCapture: installs an in-memory analytics service, marked ready, so a test can read the events the game
// sent (names and parameters exactly as they would reach the event log).

#include <memory>
#include <string>
#include <vector>

#include "game/services/lum_analytics.h"
#include "game/services/memory_analytics_service.h"

namespace servicestest {

class AnalyticsCapture {
 public:
  /// A resource event's parameters.
  struct Resource {
    bool earn = true;
    std::string level, level_mode, resource_currency, amount, balance, item, itemType, booster;
  };

  /// Installs a fresh service (forgetting what was sent) and marks analytics ready.
  void Clear() {
    service = std::make_shared<game::MemoryAnalyticsService>();
    game::LumAnalytics::SetService(service);
    game::LumAnalytics::firebaseInitialized = true;
  }
  /// Removes the service (nothing is recorded any more).
  void Remove() {
    game::LumAnalytics::SetService(nullptr);
    game::LumAnalytics::firebaseInitialized = false;
  }

  int Count(const std::string& name) const {
    return service ? static_cast<int>(service->Named(name).size()) : 0;
  }
  const game::AnalyticsEvent* Last(const std::string& name) const {
    if (!service) return nullptr;
    auto named = service->Named(name);
    return named.empty() ? nullptr : named.back();
  }
  static std::string Param(const game::AnalyticsEvent* e, const std::string& key) {
    return e ? game::MemoryAnalyticsService::ParamOf(*e, key) : std::string();
  }
  /// The resource_earn and resource_spend events, oldest first.
  std::vector<Resource> Resources() const {
    std::vector<Resource> out;
    if (!service) return out;
    for (const game::AnalyticsEvent& e : service->events) {
      if (e.name != "resource_earn" && e.name != "resource_spend") continue;
      Resource r;
      r.earn = e.name == "resource_earn";
      r.level = Param(&e, "level");
      r.level_mode = Param(&e, "level_mode");
      r.resource_currency = Param(&e, "resource_currency");
      r.amount = Param(&e, "amount");
      r.balance = Param(&e, "balance");
      r.item = Param(&e, "item");
      r.itemType = Param(&e, "item_type");
      r.booster = Param(&e, "booster");
      out.push_back(std::move(r));
    }
    return out;
  }

  std::shared_ptr<game::MemoryAnalyticsService> service;
};

/// The capture every fixture of a test program shares.
inline AnalyticsCapture& TestAnalytics() {
  static AnalyticsCapture capture;
  return capture;
}

}  // namespace servicestest
