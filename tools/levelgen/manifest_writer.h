#pragma once
// ManifestWriter: the generator's record of shipped stages (not read by the game): per stage the seed, counts,
// difficulty score and the model's move list. Merges into an existing manifest so ranges can be made in parts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/stage_generator.h"

namespace levelgen {

class ManifestWriter {
 public:
  /// The manifest text: entries of `existing` (a previous manifest, may be empty or broken) that `stages` do not
  /// replace, plus `stages`, sorted by level then stage.
  static std::string Merge(std::string_view existing, const std::vector<GeneratedStage>& stages, uint64_t baseSeed);
  /// Resource path of a stage file (backslashes as the game names it).
  static std::string ResourcePath(int level, int stage);
};

}  // namespace levelgen
