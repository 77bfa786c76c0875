#pragma once
// MainThreadQueue: the one thread-safe door into the main thread; queued actions run at the next frame update.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  /// Queues an action from any thread.
  static void Post(std::function<void()> action);
  /// Runs the queued actions in order; an action queued while they run also runs in this pass. Main thread only.
  static void RunPending();
  static size_t PendingCount();
  static void Clear();
};

}  // namespace engine
