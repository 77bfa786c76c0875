/*
 * Sends the stored events to the collector batch by batch and tells the caller when to come back.
 * Run loops until the log has nothing pending or a step fails; events are marked in the log after
 * an accepted request, so a failed batch stays pending.
 */
#include "game/services/collector_analytics_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/services/http_client.h"

namespace game {

std::string CollectorUploader::BatchBody(const std::vector<engine::StoredEvent>& events) {
  // The stored bodies are JSON already, so they are joined unchanged: bodies A and B give
  // {"events":[A,B]}, with no comma after the last.
  std::string body = "{\"events\":[";
  for (size_t i = 0; i < events.size(); ++i) {
    if (i) body += ',';
    body += events[i].body;
  }
  body += "]}";
  return body;
}

double CollectorUploader::Run(engine::EventLog& log) {
  for (;;) {
    std::vector<engine::StoredEvent> batch = log.Pending(static_cast<size_t>(m_settings.analytics_batch_size));
    // A negative result means nothing is left to send; the other returns are seconds to wait.
    if (batch.empty()) return -1;
    HttpRequest request;
    request.method = "POST";
    request.url = m_settings.analytics_collector_url;
    request.body = BatchBody(batch);
    request.timeoutSeconds = m_settings.analytics_timeout_seconds;
    request.maxBytes = 64 * 1024;
    HttpResponse response = HttpClient::Send(request);
    if (!response.Ok()) {
      ++m_failures;
      // The wait doubles with each failure in a row: a minimum of 2 s gives 2, 4, then 8 s, up to
      // the configured maximum. Capping the exponent at 30 keeps the factor finite during a long
      // outage.
      const double wait = std::min(m_settings.analytics_retry_max_seconds,
                                   m_settings.analytics_retry_min_seconds * std::ldexp(1.0, std::min(m_failures - 1, 30)));
      engine::Log::Warning("Analytics: the collector did not take " + std::to_string(batch.size()) + " events (" +
                           (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error) +
                           "); next try in " + std::to_string(wait) + " s");
      return wait;
    }
    // An accepted batch ends the run of failures, so the next failure waits the minimum again.
    m_failures = 0;
    std::vector<int64_t> seqs;
    seqs.reserve(batch.size());
    for (const engine::StoredEvent& e : batch) seqs.push_back(e.seq);
    // Not marked: sent again next time, with the same ids.
    if (!log.MarkSent(seqs)) return m_settings.analytics_retry_min_seconds;
  }
}

}  // namespace game
