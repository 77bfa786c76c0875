#pragma once
// MemoryAnalyticsService: keeps the newest events in memory only (tests, tools that run without a data folder).

#include <deque>

#include "game/services/analytics_service.h"

namespace game {

class MemoryAnalyticsService : public AnalyticsService {
 public:
  static constexpr size_t kKept = 4096;
  void Send(AnalyticsEvent event) override {
    events.push_back(std::move(event));
    while (events.size() > kKept) events.pop_front();
  }
  bool Flush(double) override { return true; }

  /// Events of one name, oldest first.
  std::vector<const AnalyticsEvent*> Named(std::string_view name) const {
    std::vector<const AnalyticsEvent*> out;
    for (const AnalyticsEvent& e : events)
      if (e.name == name) out.push_back(&e);
    return out;
  }
  /// The value of a parameter of an event, or empty text.
  static std::string ParamOf(const AnalyticsEvent& e, std::string_view key) {
    for (const auto& [k, v] : e.params)
      if (k == key) return v;
    return {};
  }

  std::deque<AnalyticsEvent> events;
};

}  // namespace game
