#pragma once
// StageText: writes a StageDescription in the level file format and reads one back.
//
// Format: entries joined by "||"; each is "prefix:name~~" and one compact JSON object of the record, fields in
// record order. Written in this order: boards, holes, nails, hidden nails, keys, bombs, background.

#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/stage_description.h"

namespace levelgen {

class StageText {
 public:
  static std::string Write(const StageDescription& stage);

  /// Reads a level text. Entries that cannot be used are listed in `problems` (with their index) and skipped; the
  /// rest is returned. Never throws.
  static StageDescription Read(std::string_view text, std::vector<std::string>* problems = nullptr);
};

}  // namespace levelgen
