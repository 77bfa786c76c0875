#pragma once
// StageList: the small text file the level tools pass between them (levelverify --failures writes it, levelgen
// reroll / generate --levels-from and levelverify --levels-from read it): one stage or level per line.

#include <map>
#include <optional>
#include <string>

namespace levelgen {

struct StageList {
  /// Stage bits per level: 1 easy, 2 difficult.
  static constexpr int kEasy = 1;
  static constexpr int kDifficult = 2;

  /// "12" (both stages), "12 easy" or "12 difficult" per line; blank lines and lines starting with # are skipped.
  /// Levels outside 1..maxLevel or other stage words are refused with the line named in `error`.
  static std::optional<std::map<int, int>> Read(const std::string& path, int maxLevel, std::string* error);
};

}  // namespace levelgen
