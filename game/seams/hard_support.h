#pragma once
// HardSupport: the difficulty support as far as the level timer needs it — the extra seconds it grants (0, 9, 29
// or 39). The support screens set it when the player takes the offer.

namespace game {

class HardSupport {
 public:
  /// Extra seconds of the current offer.
  static int GetTimeScale() { return s_timeScale; }
  static void SetTimeScale(int seconds) { s_timeScale = seconds; }

 private:
  static inline int s_timeScale = 0;
};

}  // namespace game
