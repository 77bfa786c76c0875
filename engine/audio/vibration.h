#pragma once
// Vibration: the one haptic hook. Rumbles the first game controller that supports it; otherwise does nothing.

#include <cstdint>
#include <functional>

namespace engine {

class Vibration {
 public:
  /// Vibrates for `milliseconds` (clamped to 1..5000).
  static void Vibrate(int milliseconds);
  /// Replaces the platform action (a phone port, tests); an empty function restores the gamepad rumble.
  static void SetHandler(std::function<void(int)> handler);
  /// Vibrations asked for since start, and the last duration (tests, diagnostics).
  static int64_t requestCount();
  static int lastDuration();
  /// Closes the controller (shutdown).
  static void Shutdown();
};

}  // namespace engine
