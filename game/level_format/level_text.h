#pragma once
// LevelText: the grammar of level files — entries split at "||", each "prefix:name~~{json}".

#include <string>
#include <string_view>
#include <vector>

#include "game/level_format/level_entry.h"

namespace game {

class LevelText {
 public:
  /// Separator between entries.
  static constexpr std::string_view kEntrySeparator = "||";
  /// Separator between an entry's name and its JSON value (only the first one counts).
  static constexpr std::string_view kValueSeparator = "~~";

  /// Splits at every "||" and drops empty pieces; the pieces are views into `text`.
  static std::vector<std::string_view> SplitEntries(std::string_view text);

  /// Decodes one entry. Prefixes are tested at the very start, in the order "board:", "slot:", "savable:", "spr:",
  /// case-sensitive. Skipped entries (unrecognised or broken) get one warning line naming `context`.
  static LevelEntry DecodeEntry(std::string_view entry, std::string_view context = "level text");

  /// Splits and decodes a whole text, in file order; `context` names the file in log lines.
  static std::vector<LevelEntry> Decode(std::string_view text, std::string_view context = "level text");

  /// Problems that would make the builder skip or stop at an entry: unrecognised or broken entries and board kinds
  /// that are not in the kind table. Empty for a clean text. Logs nothing (for tools and validators).
  static std::vector<std::string> Validate(std::string_view text);
};

}  // namespace game
