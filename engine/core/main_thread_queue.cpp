#include "engine/core/main_thread_queue.h"

#include "engine/core/log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_actions;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_actions.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
  // The length is read again after each action, so work queued by an action runs in the same pass.
  for (size_t i = 0;; ++i) {
    std::function<void()> action;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (i >= g_actions.size()) {
        g_actions.clear();
        return;
      }
      action = std::move(g_actions[i]);
    }
    if (action) action();
  }
}

size_t MainThreadQueue::PendingCount() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_actions.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_actions.clear();
}

}  // namespace engine
