#pragma once
// StageMove: one player move, a nail lifted from one backdrop hole and driven into another. Holes are numbered
// from 0 in the order of their "slot:" entries in the stage file, so a move list stays valid for the file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct StageMove {
  int from = -1;
  int to = -1;

  bool operator==(const StageMove&) const = default;
  /// "h3 -> h7".
  std::string ToText() const;
  /// Reads "h3 -> h7" (spaces around the arrow optional); nullopt for anything else.
  static std::optional<StageMove> Parse(std::string_view text);
  /// Moves joined by ", ".
  static std::string ListText(const std::vector<StageMove>& moves);
  /// Reads a list written by ListText; nullopt when any item is malformed.
  static std::optional<std::vector<StageMove>> ParseList(std::string_view text);
};

}  // namespace levelgen
