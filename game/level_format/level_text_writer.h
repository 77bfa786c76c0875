#pragma once
// LevelTextWriter: writes level files in the format LevelText reads (the level generator's output side).

#include <string>
#include <string_view>
#include <vector>

#include "game/level_format/level_records.h"

namespace game {

class LevelTextWriter {
 public:
  /// Appends "board:<kind>~~{...}". Refused (false, logged) for a kind that is not in the kind table.
  bool AddBoard(std::string_view kind, const Board& board);
  /// Appends "slot:<name>~~{...}"; the name is not read back. Refused when it holds '~' or '|'.
  bool AddSlot(const Slot& slot, std::string_view name = "slot");
  void AddNail(const Nail& nail);
  void AddHiddenNail(const Nail& nail);
  void AddBg(const Bg& bg);
  /// Appends "spr:boom~~{...}". Refused when `type` is neither "Move" nor "Timer".
  bool AddBoom(const Boom& boom);
  void AddKey(const Key& key);

  /// The entries joined by "||", in the order added; no separator before the first or after the last.
  std::string Text() const;
  size_t Count() const { return m_entries.size(); }
  void Clear() { m_entries.clear(); }

  /// Compact JSON of a record with '|' and '~' inside strings written as \u escapes, so a material name can never
  /// form a separator.
  template <class T>
  static std::string Value(const T& record);
  /// Compact JSON with '|' and '~' written as \u escapes (they stand only inside strings there, where an escape
  /// reads back as the same character).
  static std::string Escape(std::string json);

 private:
  std::vector<std::string> m_entries;
};

}  // namespace game

#include "engine/json/json.h"

namespace game {

template <class T>
std::string LevelTextWriter::Value(const T& record) {
  return Escape(engine::JsonWrite(record));
}

}  // namespace game
