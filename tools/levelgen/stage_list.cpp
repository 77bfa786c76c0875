/*
 * Reads a text list of levels into a map from level number to stage bits. The first bad line ends
 * the read with an error and no partial result; an empty file gives an empty map.
 */
#include "tools/levelgen/stage_list.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace levelgen {

std::optional<std::map<int, int>> StageList::Read(const std::string& path, int maxLevel, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return std::nullopt;
  }
  std::map<int, int> levels;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::string first, stage;
    if (!(words >> first) || first[0] == '#') continue;
    words >> stage;
    int level = 0;
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), level);
    if (ec != std::errc() || end != first.data() + first.size() || level < 1 || level > maxLevel) {
      *error = path + " line " + std::to_string(n) + ": '" + first + "' is not a level number 1-" +
               std::to_string(maxLevel);
      return std::nullopt;
    }
    if (!stage.empty() && stage != "easy" && stage != "difficult") {
      *error = path + " line " + std::to_string(n) + ": '" + stage + "' is not easy or difficult";
      return std::nullopt;
    }
    // Repeated levels are merged, not replaced: "12 easy" gives 1 and a later "12 difficult" makes
    // it 1 | 2 = 3, the same as a bare "12".
    levels[level] |= stage == "easy" ? kEasy : stage == "difficult" ? kDifficult : kEasy | kDifficult;
  }
  return levels;
}

}  // namespace levelgen
