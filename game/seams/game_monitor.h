#pragma once
// GameMonitor: the play monitor and difficulty support as far as the level flow drives them.

#include <string>

namespace game {

class GameMonitor {
 public:
  static GameMonitor& Instance();
  /// Seconds of play counted before the last pause.
  float timeSpentBeforePause = 0;
  /// Local time the easy stage of the level started (text), empty before.
  std::string matchStart;
  /// Difficulty-support flag (-1 after a time-out loss).
  int flagDifficultSupport = 0;
  bool running = false;
  int stopCount = 0;
  int supportSetups = 0;
  void StopMonitor();
  /// Difficult stage: prepare the extra time and lightning offers.
  void SetupDifficultSupport();
};

}  // namespace game
