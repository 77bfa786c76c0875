#pragma once
// CollectorAnalyticsService: the networked analytics — the local event log, plus batches of unsent events POSTed
// as JSON to the configured collector, retried with a doubling wait. An event is marked sent only after the
// collector accepted its batch, so a kill or an outage loses nothing; a batch whose answer was lost is sent again
// with the same event ids, which the collector uses to drop the repeat.

#include "game/services/local_analytics_service.h"

namespace game {

class CollectorUploader : public EventUploader {
 public:
  explicit CollectorUploader(const ServiceSettings& settings) : m_settings(settings) {}
  double Run(engine::EventLog& log) override;

  /// The request body of a batch: {"events":[...]} with each stored event's JSON.
  static std::string BatchBody(const std::vector<engine::StoredEvent>& events);

 private:
  ServiceSettings m_settings;
  int m_failures = 0;
};

class CollectorAnalyticsService : public LocalAnalyticsService {
 public:
  CollectorAnalyticsService(const std::filesystem::path& dataDir, const ServiceSettings& settings)
      : LocalAnalyticsService(dataDir, settings, std::make_unique<CollectorUploader>(settings)) {}
};

}  // namespace game
