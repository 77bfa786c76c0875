#pragma once
// ArtPainter: paints pictures ahead on worker threads. A job stores what it paints in the disk cache; the main
// thread waits only for a picture it needs now, and a job still queued when it is needed runs at once on the
// caller's thread instead of waiting its turn.

#include <functional>
#include <string>

namespace game {

class ArtPainter {
 public:
  /// Queues `paint` under `key` unless that key was queued before; does nothing without workers.
  static void Schedule(const std::string& key, std::function<void()> paint);
  /// Makes sure the job of `key` has run (running it here when still queued, waiting when a worker has it); false
  /// when no such job was queued.
  static bool Finish(const std::string& key);
  /// Number of worker threads (0 on a machine with one core: everything is painted when needed).
  static int Workers();
  /// Waits until every queued job has run (tests, and tools that want a warm cache).
  static void Drain();
};

}  // namespace game
