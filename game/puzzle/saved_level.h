#pragma once
// SavedLevel: the level flow's copy of the saved level number. The game scene's SaveLevelLink keeps `level` and
// the save record in step.

namespace game {

class SavedLevel {
 public:
  /// The saved `level` field (may be 0 or below in an old save).
  static inline int level = 1;
  /// Times the record was saved.
  static inline int saves = 0;
};

}  // namespace game
