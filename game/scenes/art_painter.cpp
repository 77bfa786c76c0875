/*
 * Runs picture jobs on up to two background threads, or on the thread that needs the result first.
 * One Pool behind P() holds a queue of jobs and a state per key under one mutex: a key goes from
 * Queued to Running to Done and is never removed, so it can be queued only once. Schedule adds
 * jobs, Work takes them from the front, and Finish either pulls a job out of the queue and runs it
 * itself or waits for Done.
 */
#include "game/scenes/art_painter.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace game {
namespace {

enum class JobState { Queued, Running, Done };

class Pool {
 public:
  Pool() {
    const unsigned cores = std::thread::hardware_concurrency();
    // One core stays for the main thread; two painters already finish a cold start's pictures within the
    // loading screen.
    m_workers = static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 2u));
  }
  // Jobs not yet started are dropped, while one in progress is waited for, since the threads use
  // these members until they are joined.
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
      m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
  }

  int Workers() const { return m_workers; }

  // Threads start one per new job until m_workers is reached, so a run that schedules nothing
  // starts none.
  void Schedule(const std::string& key, std::function<void()> paint) {
    if (m_workers == 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stop || m_state.count(key)) return;
    m_state[key] = JobState::Queued;
    m_queue.emplace_back(key, std::move(paint));
    if (static_cast<int>(m_threads.size()) < m_workers) m_threads.emplace_back([this] { Work(); });
    m_wake.notify_one();
  }

  bool Finish(const std::string& key) {
    std::function<void()> mine;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      auto it = m_state.find(key);
      if (it == m_state.end()) return false;
      if (it->second == JobState::Queued) {
        auto job = std::find_if(m_queue.begin(), m_queue.end(), [&](const auto& j) { return j.first == key; });
        if (job != m_queue.end()) {
          mine = std::move(job->second);
          m_queue.erase(job);
          it->second = JobState::Running;
        }
      }
      if (!mine) {
        m_done.wait(lock, [&] { return m_state[key] == JobState::Done; });
        return true;
      }
    }
    // Runs without the lock, so workers and Schedule carry on meanwhile. The state is already
    // Running, so another caller for this key waits.
    mine();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_state[key] = JobState::Done;
    }
    m_done.notify_all();
    return true;
  }

  void Drain() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [&] {
      // An empty queue is not enough, as the last jobs may still be running on a worker or in
      // Finish.
      return m_queue.empty() &&
             std::none_of(m_state.begin(), m_state.end(), [](const auto& s) { return s.second == JobState::Running; });
    });
  }

 private:
  void Work() {
    for (;;) {
      std::pair<std::string, std::function<void()>> job;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        job = std::move(m_queue.front());
        m_queue.pop_front();
        m_state[job.first] = JobState::Running;
      }
      job.second();
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state[job.first] = JobState::Done;
      }
      // Waiters for different keys and Drain share m_done, so all are woken to test their own
      // condition.
      m_done.notify_all();
    }
  }

  int m_workers = 0;
  bool m_stop = false;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::deque<std::pair<std::string, std::function<void()>>> m_queue;
  std::map<std::string, JobState> m_state;
  std::vector<std::thread> m_threads;
};

Pool& P() {
  static Pool pool;
  return pool;
}

}  // namespace

void ArtPainter::Schedule(const std::string& key, std::function<void()> paint) { P().Schedule(key, std::move(paint)); }

bool ArtPainter::Finish(const std::string& key) { return P().Finish(key); }

int ArtPainter::Workers() { return P().Workers(); }

void ArtPainter::Drain() { P().Drain(); }

}  // namespace game
