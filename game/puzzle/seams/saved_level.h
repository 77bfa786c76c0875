#pragma once
// SavedLevel: the saved level number, until the save record is wired in.

namespace game {

class SavedLevel {
 public:
  /// The saved `level` field (may be 0 or below in an old save).
  static inline int level = 1;
  /// Times the record was saved.
  static inline int saves = 0;
};

}  // namespace game
