#pragma once
// LocalAnalyticsService: the embedded analytics — every event appended to the bounded SQLite event log in the
// data folder by a worker thread, so the main thread only queues.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/storage/event_log.h"
#include "game/services/analytics_service.h"
#include "game/services/service_settings.h"

namespace game {

/// What the worker does with stored events besides keeping them (the collector upload).
class EventUploader {
 public:
  virtual ~EventUploader() = default;
  /// Called on the worker after events were stored and whenever the last answer said to come back. Returns the
  /// seconds until it wants to run again (negative: only when new events arrive).
  virtual double Run(engine::EventLog& log) = 0;
};

class LocalAnalyticsService : public AnalyticsService {
 public:
  /// The log "analytics.sqlite3" in `dataDir`.
  LocalAnalyticsService(const std::filesystem::path& dataDir, const ServiceSettings& settings,
                        std::unique_ptr<EventUploader> uploader = nullptr);
  /// Stores what is queued, then stops the worker.
  ~LocalAnalyticsService() override;

  static constexpr const char* kFileName = "analytics.sqlite3";

  void Send(AnalyticsEvent event) override;
  bool Flush(double seconds) override;

  /// Events stored by this service.
  int64_t stored() const { return m_stored.load(); }

 private:
  void Work();

  std::unique_ptr<engine::EventLog> m_log;
  std::unique_ptr<EventUploader> m_uploader;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::vector<AnalyticsEvent> m_queue;
  bool m_busy = false;
  bool m_stop = false;
  std::atomic<int64_t> m_stored{0};
  std::filesystem::path m_file;
  int64_t m_maxEvents;
  std::thread m_thread;
};

}  // namespace game
