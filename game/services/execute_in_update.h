#pragma once
// ExecuteInUpdate: the game's door into the main thread; answers of outside services arrive here from any thread.

#include <functional>

namespace game {

class ExecuteInUpdate {
 public:
  /// Queues `action` to run on the main thread at the next frame update, in queue order. Safe from any thread.
  /// An action queued while the queue runs also runs in that pass; empty actions are skipped.
  static void ExecuteInNextFrame(std::function<void()> action);
  /// Actions waiting for the next frame.
  static size_t PendingCount();
};

}  // namespace game
