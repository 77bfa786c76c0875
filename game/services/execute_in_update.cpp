#include "game/services/execute_in_update.h"

#include "engine/core/main_thread_queue.h"

namespace game {

// The engine's queue already runs once per frame before component updates and is guarded by a lock.
void ExecuteInUpdate::ExecuteInNextFrame(std::function<void()> action) {
  if (!action) return;
  engine::MainThreadQueue::Post(std::move(action));
}

size_t ExecuteInUpdate::PendingCount() { return engine::MainThreadQueue::PendingCount(); }

}  // namespace game
