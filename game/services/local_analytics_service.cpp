/*
 * Stores analytics events on a worker thread so callers never wait for the disk. Send puts an
 * event in a queue under m_mutex and wakes Work, which swaps the whole queue out, appends it to
 * the log without holding the lock, and then runs the uploader if it is due. Flush waits on m_idle
 * until nothing is queued or in progress.
 */
#include "game/services/local_analytics_service.h"

#include <chrono>

#include "engine/core/log.h"

namespace game {

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& dataDir, const ServiceSettings& settings,
                                             std::unique_ptr<EventUploader> uploader)
    : m_uploader(std::move(uploader)), m_file(dataDir / kFileName), m_maxEvents(settings.analytics_max_events) {
  // Started last, because Work reads the file path, the event limit and the uploader at once.
  m_thread = std::thread([this] { Work(); });
}

LocalAnalyticsService::~LocalAnalyticsService() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex; otherwise the worker could test the flag, miss the notification and
    // sleep on.
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void LocalAnalyticsService::Send(AnalyticsEvent event) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(event));
  }
  m_wake.notify_one();
}

bool LocalAnalyticsService::Flush(double seconds) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // m_busy covers a batch that has left the queue but is not stored yet. False means the time ran
  // out.
  return m_idle.wait_for(lock, std::chrono::duration<double>(seconds),
                         [this] { return m_queue.empty() && !m_busy; });
}

void LocalAnalyticsService::Work() {
  using Clock = std::chrono::steady_clock;
  m_log = std::make_unique<engine::EventLog>(m_file, m_maxEvents);
  // Events stored by an earlier run and never uploaded go out first.
  Clock::time_point nextUpload = Clock::now();
  bool uploadDue = m_uploader != nullptr;
  std::vector<AnalyticsEvent> batch;
  std::vector<engine::StoredEvent> rows;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      auto ready = [&] { return m_stop || !m_queue.empty(); };
      if (uploadDue) {
        m_wake.wait_until(lock, nextUpload, ready);
      } else {
        m_wake.wait(lock, ready);
      }
      // Stopping ends the loop only once the queue is empty, so queued events get a storing
      // attempt first.
      if (m_queue.empty() && m_stop) break;
      batch.swap(m_queue);
      m_busy = !batch.empty();
    }
    if (!batch.empty()) {
      rows.clear();
      rows.reserve(batch.size());
      for (const AnalyticsEvent& e : batch) rows.push_back({0, e.id, e.time, e.name, e.ToJson(), false});
      if (m_log->Append(rows)) {
        m_stored += static_cast<int64_t>(rows.size());
        batch.clear();
      } else {
        // Kept for the next pass a second later; a full disk is not a reason to lose them, but quitting is.
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stop) {
          engine::Log::Error("LocalAnalyticsService: " + std::to_string(batch.size()) +
                             " events could not be stored before the game stopped");
          m_busy = false;
          break;
        }
        // Goes back in front to keep the order: if 1 and 2 failed while 3 arrived, the queue
        // becomes 1, 2, 3.
        m_queue.insert(m_queue.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
        batch.clear();
        // Only stopping cuts this pause short; a new event does not.
        m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop; });
      }
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
      }
      m_idle.notify_all();
      if (m_uploader) uploadDue = true;
    }
    // New events do not hurry the uploader: if it asked for 30 seconds, an event after 5 is stored
    // now and uploaded 25 seconds later.
    if (m_uploader && uploadDue && Clock::now() >= nextUpload) {
      const double wait = m_uploader->Run(*m_log);
      uploadDue = wait >= 0;
      nextUpload = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(std::max(0.0, wait) * 1e6));
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stop && m_queue.empty()) break;
    }
  }
  m_idle.notify_all();
}

}  // namespace game
