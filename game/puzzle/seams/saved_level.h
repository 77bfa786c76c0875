#pragma once
// SavedLevel: the saved level number and the remote rating level, until the save record and remote settings are
// wired in.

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
