#pragma once
// StageDescription: everything one stage file holds, as the game's level records, in file order per entry kind.

#include <optional>
#include <string>
#include <vector>

#include "game/level_format/level_records.h"

namespace levelgen {

struct StageBoard {
  /// Kind name written after "board:".
  std::string kind;
  game::Board record;
  bool operator==(const StageBoard&) const = default;
};

struct StageDescription {
  std::vector<StageBoard> boards;
  /// Backdrop holes; their index is the hole id used by moves.
  std::vector<game::Slot> slots;
  std::vector<game::Nail> nails;
  std::vector<game::Nail> hiddenNails;
  std::vector<game::Key> keys;
  std::vector<game::Boom> booms;
  std::optional<game::Bg> bg;
  /// Entries that were read but are not any of the above (kept so a validator can name them).
  std::vector<std::string> unknownEntries;

  bool operator==(const StageDescription&) const = default;
};

}  // namespace levelgen
