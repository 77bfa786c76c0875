#pragma once
// LevelEntry: one decoded entry of a level file — what it is, its name and its record.

#include <string>
#include <variant>
#include <vector>

#include "game/level_format/level_records.h"

namespace game {

enum class LevelEntryKind {
  Board,         ///< "board:<kind>" → Board
  Slot,          ///< "slot:<any>" → Slot
  Nail,          ///< "savable:nail" → Nail
  HiddenNail,    ///< "savable:nailhidden" → Nail
  Bg,            ///< "savable:bg" → Bg
  Boom,          ///< "spr:boom" → Boom
  Key,           ///< "spr:key" → Key
  Unrecognised,  ///< another prefix, text before the prefix, or an unknown name under "savable:" / "spr:"
  Broken,        ///< a known prefix and name, but no "~~" or a value that is not one JSON object
};

struct LevelEntry {
  /// What the entry is; Unrecognised and Broken entries are skipped (they still count as handled).
  LevelEntryKind kind = LevelEntryKind::Unrecognised;
  /// The recognised prefix ("board:", "slot:", "savable:", "spr:"), empty when none matched.
  std::string prefix;
  /// Text between the first ":" and the first "~~" (the board kind for boards).
  std::string name;
  /// Text after the first "~~".
  std::string value;
  /// The decoded record; monostate for skipped entries.
  std::variant<std::monostate, Board, Slot, Nail, Bg, Boom, Key> record;
  /// Why the entry is skipped; empty for usable entries.
  std::string problem;
  /// Fields whose JSON value had the wrong type and kept their zero value (the entry is still used).
  std::vector<std::string> fieldProblems;

  bool Usable() const { return kind != LevelEntryKind::Unrecognised && kind != LevelEntryKind::Broken; }
};

}  // namespace game
