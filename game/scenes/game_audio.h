#pragma once
// GameAudio: opens the sound device once and lets the engine make the game's synthesised clips when first played.

namespace game {

class GameAudio {
 public:
  /// Idempotent; without a device the game runs silent (logged once by the engine).
  static void Install();
};

}  // namespace game
