#pragma once
// AnalyticsService: where analytics and attribution events go. Send is called on the main thread and only queues.

#include "game/services/analytics_event.h"

namespace game {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Queues one event; never blocks on a disk or a network.
  virtual void Send(AnalyticsEvent event) = 0;
  /// Waits up to `seconds` until every queued event is stored (quitting, tests). True when it is.
  virtual bool Flush(double seconds) = 0;
};

}  // namespace game
