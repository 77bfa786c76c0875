/*
 * Converts a stage to level text and back. Write gathers one string per record in a fixed order
 * and joins them; Read splits the text, chooses the record type from each entry's prefix and name,
 * and passes the JSON part to ReadRecord. Escaping and splitting are left to the game's own format
 * code. A bad entry costs only itself: it is reported and reading goes on.
 */
#include "tools/levelgen/stage_text.h"

#include "engine/json/json.h"
#include "game/level_format/level_text.h"
#include "game/level_format/level_text_writer.h"

namespace levelgen {

namespace {

// The game's writer escapes '|' and '~', so a value can never form a separator.
template <class T>
std::string Json(const T& record) {
  return game::LevelTextWriter::Value(record);
}

// Parses the value to a JSON tree, insists on an object, then converts it to T. `out` is assigned
// only at the end, so a false return leaves the caller's record as it was. `problems` may be null.
template <class T>
bool ReadRecord(std::string_view value, std::string_view context, T& out, std::vector<std::string>* problems) {
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(value, context);
  if (!parsed.Ok() || !parsed.Value().is_object()) {
    if (problems) problems->push_back(std::string(context) + ": value is not one JSON object");
    return false;
  }
  engine::JsonResult<T> r = engine::JsonReadValue<T>(parsed.Value(), context);
  if (!r.Ok()) {
    if (problems) problems->push_back(std::string(context) + ": " + r.Error());
    return false;
  }
  // These notes do not reject the record, which is still returned. StageValidator::CheckText
  // nevertheless counts them as errors.
  for (const std::string& p : r.Problems())
    if (problems) problems->push_back(std::string(context) + ": " + p);
  out = r.Value();
  return true;
}

}  // namespace

std::string StageText::Write(const StageDescription& stage) {
  std::vector<std::string> entries;
  // For boards the kind takes the place of the name, so Read can recover it from there; the other
  // records use fixed names.
  for (const StageBoard& b : stage.boards) entries.push_back("board:" + b.kind + "~~" + Json(b.record));
  for (const game::Slot& s : stage.slots) entries.push_back("slot:slot~~" + Json(s));
  for (const game::Nail& n : stage.nails) entries.push_back("savable:nail~~" + Json(n));
  for (const game::Nail& n : stage.hiddenNails) entries.push_back("savable:nailhidden~~" + Json(n));
  for (const game::Key& k : stage.keys) entries.push_back("spr:key~~" + Json(k));
  for (const game::Boom& b : stage.booms) entries.push_back("spr:boom~~" + Json(b));
  if (stage.bg) entries.push_back("savable:bg~~" + Json(*stage.bg));
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The separator goes only between entries, so a stage without records becomes an empty text.
    if (i) out += "||";
    out += entries[i];
  }
  return out;
}

StageDescription StageText::Read(std::string_view text, std::vector<std::string>* problems) {
  StageDescription out;
  size_t index = 0;
  for (std::string_view entry : game::LevelText::SplitEntries(text)) {
    // Counts from 0 and includes unusable entries, so the second entry of the text is "entry 1"
    // whatever happened to the first.
    const std::string context = "entry " + std::to_string(index++);
    auto starts = [&](std::string_view p) { return entry.substr(0, p.size()) == p; };
    const char* prefix = starts("board:") ? "board:" : starts("slot:") ? "slot:"
                         : starts("savable:") ? "savable:" : starts("spr:") ? "spr:" : nullptr;
    size_t colon = entry.find(':');
    size_t sep = entry.find("~~");
    // In "slot:slot~~{}" the colon is at 4 and the separator at 9, so the name is the 4 characters
    // from 5 and the value starts at 11. A "~~" before the colon would leave no name to cut out.
    if (!prefix || colon == std::string_view::npos || sep == std::string_view::npos || sep < colon) {
      if (problems) problems->push_back(context + ": not a recognised entry: " + std::string(entry.substr(0, 40)));
      // Kept even when the caller passes no problem list, since Check turns these into errors.
      out.unknownEntries.emplace_back(entry);
      continue;
    }
    std::string name(entry.substr(colon + 1, sep - colon - 1));
    std::string_view value = entry.substr(sep + 2);
    std::string p(prefix);
    if (p == "board:") {
      StageBoard b;
      b.kind = name;
      // A known entry whose record fails to read goes to `problems` only, not to unknownEntries.
      if (ReadRecord(value, context + " (board " + name + ")", b.record, problems)) out.boards.push_back(b);
    } else if (p == "slot:") {
      game::Slot s;
      if (ReadRecord(value, context + " (slot)", s, problems)) out.slots.push_back(s);
    } else if (p == "savable:" && (name == "nail" || name == "nailhidden")) {
      game::Nail n;
      if (ReadRecord(value, context + " (" + name + ")", n, problems))
        (name == "nail" ? out.nails : out.hiddenNails).push_back(n);
    } else if (p == "savable:" && name == "bg") {
      game::Bg bg;
      if (ReadRecord(value, context + " (bg)", bg, problems)) out.bg = bg;
    } else if (p == "spr:" && name == "boom") {
      game::Boom b;
      if (ReadRecord(value, context + " (boom)", b, problems)) out.booms.push_back(b);
    } else if (p == "spr:" && name == "key") {
      game::Key k;
      if (ReadRecord(value, context + " (key)", k, problems)) out.keys.push_back(k);
    } else {
      if (problems) problems->push_back(context + ": unknown name \"" + name + "\" under " + p);
      out.unknownEntries.emplace_back(entry);
    }
  }
  return out;
}

}  // namespace levelgen
