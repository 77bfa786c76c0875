#pragma once
// LumLevelManager: the service layer's view of the player's current level (the save record's level).

namespace game {

class LumLevelManager {
 public:
  static int CurrentLevel();
  /// Does nothing: the level belongs to the save record.
  static void SetCurrentLevel(int) {}
};

}  // namespace game
