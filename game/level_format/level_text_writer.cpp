/*
 * Builds level text entry by entry: each Add method turns its record into escaped JSON, puts
 * prefix and name in front and stores the finished string, and Text joins them. A refused entry is
 * logged and leaves the list as it was, so the caller must look at the returned bool.
 */
#include "game/level_format/level_text_writer.h"

#include "engine/core/log.h"
#include "game/level_format/board_kinds.h"

namespace game {

std::string LevelTextWriter::Escape(std::string json) {
  // Compact JSON has '|' and '~' only inside strings, where an escape reads back as the same character.
  std::string out;
  out.reserve(json.size());
  for (char c : json) {
    // Escaping single characters covers pairs too: each '|' or '~' grows to six characters, and
    // neither separator can appear in the value.
    if (c == '|') out += "\\u007c";
    else if (c == '~') out += "\\u007e";
    else out += c;
  }
  return out;
}

bool LevelTextWriter::AddBoard(std::string_view kind, const Board& board) {
  // The kind goes into the text unescaped, so only names from the table get through.
  if (!BoardKinds::IsKnown(kind)) {
    engine::Log::Error("LevelTextWriter: unknown board kind \"" + std::string(kind) + "\" not written");
    return false;
  }
  m_entries.push_back("board:" + std::string(kind) + "~~" + Value(board));
  return true;
}

bool LevelTextWriter::AddSlot(const Slot& slot, std::string_view name) {
  // Even one '~' does harm: "a~" would give "slot:a~~~{...}", which reads back as name "a" and a
  // value starting with '~'.
  if (name.find('~') != std::string_view::npos || name.find('|') != std::string_view::npos) {
    engine::Log::Error("LevelTextWriter: hole name \"" + std::string(name) + "\" would break the entry; not written");
    return false;
  }
  m_entries.push_back("slot:" + std::string(name) + "~~" + Value(slot));
  return true;
}

void LevelTextWriter::AddNail(const Nail& nail) { m_entries.push_back("savable:nail~~" + Value(nail)); }
void LevelTextWriter::AddHiddenNail(const Nail& nail) { m_entries.push_back("savable:nailhidden~~" + Value(nail)); }
void LevelTextWriter::AddBg(const Bg& bg) { m_entries.push_back("savable:bg~~" + Value(bg)); }

bool LevelTextWriter::AddBoom(const Boom& boom) {
  // `kind` only receives the result of the test; the entry is written from the record itself.
  TypeBoom kind;
  if (!boom.TryGetType(kind)) {
    engine::Log::Error("LevelTextWriter: bomb type \"" + boom.type + "\" is neither Move nor Timer; not written");
    return false;
  }
  m_entries.push_back("spr:boom~~" + Value(boom));
  return true;
}

void LevelTextWriter::AddKey(const Key& key) { m_entries.push_back("spr:key~~" + Value(key)); }

// Doesn't change the list, so more entries can be added afterwards; with none it returns an empty
// string.
std::string LevelTextWriter::Text() const {
  std::string out;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (i) out += "||";
    out += m_entries[i];
  }
  return out;
}

}  // namespace game
