#pragma once
// Haptics: the haptic tap used throughout the game — 50 ms of vibration when the player's vibration switch is on.

namespace game {

class Haptics {
 public:
  static constexpr int kTapMilliseconds = 50;
  /// Vibrates when the save record's isVibrate is true; otherwise does nothing.
  static void Tap();
  /// Taps delivered since start (diagnostics, tests).
  static inline int taps = 0;
};

}  // namespace game
