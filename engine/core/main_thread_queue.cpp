#include "engine/core/main_thread_queue.h"

#include "engine/core/log.h"

namespace engine {
namespace {
// Never destroyed: a worker thread that was left running (a check that may stall is never waited for) can still
// post while the process exits, after static objects are gone.
struct Pending {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
};
Pending& Queue() {
  static Pending* pending = new Pending;
  return *pending;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(Queue().mutex);
  Queue().actions.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
  // The length is read again after each action, so work queued by an action runs in the same pass.
  for (size_t i = 0;; ++i) {
    std::function<void()> action;
    {
      std::lock_guard<std::mutex> lock(Queue().mutex);
      if (i >= Queue().actions.size()) {
        Queue().actions.clear();
        return;
      }
      action = std::move(Queue().actions[i]);
    }
    if (action) action();
  }
}

size_t MainThreadQueue::PendingCount() {
  std::lock_guard<std::mutex> lock(Queue().mutex);
  return Queue().actions.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(Queue().mutex);
  Queue().actions.clear();
}

}  // namespace engine
