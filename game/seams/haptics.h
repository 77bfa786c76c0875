#pragma once
// Haptics: the haptic tap (50 ms when the player's vibration switch is on).

namespace game {

class Haptics {
 public:
  static void Tap();
  /// The player's vibration switch (on until the settings screen owns it).
  static inline bool vibrationOn = true;
  /// Taps delivered since start (tests, diagnostics).
  static inline int taps = 0;
};

}  // namespace game
