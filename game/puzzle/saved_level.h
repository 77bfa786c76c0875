#pragma once
// SavedLevel: the level flow's copy of the saved level number and of the remote rating level. The game scene's
// SaveLevelLink keeps `level` and the save record in step; `rateLevelShow` stays at its default until the remote
// configuration sets it.

namespace game {

class SavedLevel {
 public:
  /// The saved `level` field (may be 0 or below in an old save).
  static inline int level = 1;
  /// Remote `rate_config.level_show` (0 by default).
  static inline int rateLevelShow = 0;
  /// Times the record was saved.
  static inline int saves = 0;
};

}  // namespace game
