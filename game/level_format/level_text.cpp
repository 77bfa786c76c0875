/*
 * Turns level text into typed entries: the text is cut into pieces, each piece is sorted by prefix
 * and name, its JSON is parsed, and the resulting record is filled and brought into range. A piece
 * that fails at some step still yields an entry, with its kind and problem telling why, so one bad
 * piece doesn't stop the rest. Decode and Validate share this path; the quiet flag separates them,
 * as Decode logs what it finds and Validate returns it as lines. Both number the pieces from 1
 * after empty ones are dropped, so their entry numbers agree.
 */
#include "game/level_format/level_text.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/level_format/board_kinds.h"
#include "game/level_format/level_bounds.h"

namespace game {
namespace {

constexpr std::string_view kBoardPrefix = "board:";
constexpr std::string_view kSlotPrefix = "slot:";
constexpr std::string_view kSavablePrefix = "savable:";
constexpr std::string_view kSprPrefix = "spr:";

// A short, single-line excerpt of an entry for log lines.
std::string Excerpt(std::string_view entry) {
  // Line breaks and tabs become spaces so that one entry can't spread over several log lines.
  constexpr size_t kMax = 60;
  std::string out;
  for (char c : entry.substr(0, kMax)) out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  if (entry.size() > kMax) out += "...";
  return out;
}

// Parses the value as one JSON object; `quiet` keeps the engine's error line out of the log.
bool ParseObject(const std::string& value, const std::string& context, bool quiet, engine::Json& out,
                 std::string& problem) {
  // Both branches leave the parsed value in `out` or return false with `problem` set; they differ
  // in who reports the failure.
  if (quiet) {
    // The same depth limit as JsonParse keeps the quiet path as safe.
    if (engine::JsonNestingDepth(value, engine::kJsonMaxDepth) > engine::kJsonMaxDepth) {
      problem = "value nested too deeply";
      return false;
    }
    // With exceptions off, bad text gives a discarded value instead of a throw, which is why the
    // next test is needed.
    out = engine::Json::parse(value, nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
      problem = "value is not valid JSON";
      return false;
    }
  } else {
    engine::JsonResult<engine::Json> parsed = engine::JsonParse(value, context);
    if (!parsed.Ok()) {
      problem = "value is not valid JSON";
      return false;
    }
    out = std::move(parsed).Value();
  }
  // Text such as [1] or 5 is valid JSON but has no named fields to read.
  if (!out.is_object()) {
    problem = "value is " + engine::JsonReader::Describe(out) + ", not one JSON object";
    return false;
  }
  return true;
}

// T needs a Fields method and a LevelBounds::Apply overload. The record is attached to the entry
// only after both have run, so callers get values already in range.
template <class T>
void ReadRecord(const engine::Json& object, LevelEntry& entry, const std::string& context, bool quiet) {
  T record{};
  std::vector<std::string> problems;
  engine::JsonReader reader(object, std::string(), problems);
  // Fields hands each name and member to the reader, which fills the record from the object and
  // adds its complaints to `problems`.
  record.Fields(reader);
  // Values no shipped stage comes near (a hair-thin scale, a layer past the last) are moved into range here, so
  // neither the physics nor the counters ever see them.
  LevelBounds::Apply(record, problems);
  // Logging waits until here so that type and range problems come out together, and it must
  // precede the move that empties the list.
  if (!quiet) engine::JsonLogProblems(context, problems);
  entry.record = std::move(record);
  entry.fieldProblems = std::move(problems);
}

// Settles the kind in stages: the prefix alone decides boards and slots, while "savable:" and
// "spr:" stay Unrecognised until the name is known. Each early return leaves the record as
// monostate.
LevelEntry DecodeImpl(std::string_view text, std::string_view context, bool quiet) {
  LevelEntry entry;
  auto starts = [&](std::string_view p) { return text.substr(0, p.size()) == p; };
  if (starts(kBoardPrefix)) {
    entry.prefix = kBoardPrefix;
    entry.kind = LevelEntryKind::Board;
  } else if (starts(kSlotPrefix)) {
    entry.prefix = kSlotPrefix;
    entry.kind = LevelEntryKind::Slot;
  } else if (starts(kSavablePrefix)) {
    entry.prefix = kSavablePrefix;
  } else if (starts(kSprPrefix)) {
    entry.prefix = kSprPrefix;
  } else {
    entry.kind = LevelEntryKind::Unrecognised;
    entry.problem = "unknown prefix";
    return entry;
  }

  // Name: from the first ':' (the end of the prefix) to the first "~~"; value: everything after that "~~".
  const size_t colon = text.find(':');
  const size_t separator = text.find(LevelText::kValueSeparator, colon + 1);
  // This comes before the name lookup, so "spr:other" without a separator counts as Broken, not
  // Unrecognised.
  if (separator == std::string_view::npos) {
    entry.name = std::string(text.substr(colon + 1));
    entry.kind = LevelEntryKind::Broken;
    entry.problem = "no \"~~\" after the name";
    return entry;
  }
  entry.name = std::string(text.substr(colon + 1, separator - colon - 1));
  entry.value = std::string(text.substr(separator + LevelText::kValueSeparator.size()));

  // Names must match in full and in case. Board and slot names pass through unchecked here, so a
  // board of an unknown kind still decodes.
  if (entry.prefix == kSavablePrefix) {
    if (entry.name == "nail") entry.kind = LevelEntryKind::Nail;
    else if (entry.name == "bg") entry.kind = LevelEntryKind::Bg;
    else if (entry.name == "nailhidden") entry.kind = LevelEntryKind::HiddenNail;
    else entry.kind = LevelEntryKind::Unrecognised;
  } else if (entry.prefix == kSprPrefix) {
    if (entry.name == "boom") entry.kind = LevelEntryKind::Boom;
    else if (entry.name == "key") entry.kind = LevelEntryKind::Key;
    else entry.kind = LevelEntryKind::Unrecognised;
  }
  if (entry.kind == LevelEntryKind::Unrecognised) {
    entry.problem = "unknown name \"" + entry.name + "\" after \"" + entry.prefix + "\"";
    return entry;
  }

  const std::string ctx = std::string(context);
  engine::Json object;
  std::string problem;
  if (!ParseObject(entry.value, ctx, quiet, object, problem)) {
    // The kind found above is replaced, which makes Usable() false; prefix, name and value stay
    // filled in for reports.
    entry.kind = LevelEntryKind::Broken;
    entry.problem = problem;
    return entry;
  }
  // Both nail kinds share one record type, so after this only `kind` tells them apart.
  switch (entry.kind) {
    case LevelEntryKind::Board: ReadRecord<Board>(object, entry, ctx, quiet); break;
    case LevelEntryKind::Slot: ReadRecord<Slot>(object, entry, ctx, quiet); break;
    case LevelEntryKind::Nail:
    case LevelEntryKind::HiddenNail: ReadRecord<Nail>(object, entry, ctx, quiet); break;
    case LevelEntryKind::Bg: ReadRecord<Bg>(object, entry, ctx, quiet); break;
    case LevelEntryKind::Boom: ReadRecord<Boom>(object, entry, ctx, quiet); break;
    case LevelEntryKind::Key: ReadRecord<Key>(object, entry, ctx, quiet); break;
    default: break;
  }
  return entry;
}

}  // namespace

// The pieces point into `text`, which must outlive them. Splitting knows nothing of JSON, so a
// "||" inside a string value would cut the entry in two.
std::vector<std::string_view> LevelText::SplitEntries(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // After a closing "||" `start` equals the size; the search then finds nothing, the empty rest is
  // dropped and the loop ends. "a||||b" gives "a" and "b", while "a|||b" gives "a" and "|b".
  while (start <= text.size()) {
    size_t at = text.find(kEntrySeparator, start);
    size_t end = at == std::string_view::npos ? text.size() : at;
    if (end > start) out.push_back(text.substr(start, end - start));
    if (at == std::string_view::npos) break;
    start = at + kEntrySeparator.size();
  }
  return out;
}

LevelEntry LevelText::DecodeEntry(std::string_view entry, std::string_view context) {
  LevelEntry decoded = DecodeImpl(entry, context, /*quiet=*/false);
  if (!decoded.Usable())
    engine::Log::Warning(std::string(context) + ": entry skipped (" + decoded.problem + "): " + Excerpt(entry));
  return decoded;
}

// Skipped entries stay in the result, so it has one element per non-empty piece and callers must
// test Usable().
std::vector<LevelEntry> LevelText::Decode(std::string_view text, std::string_view context) {
  std::vector<LevelEntry> out;
  std::vector<std::string_view> pieces = SplitEntries(text);
  out.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i)
    out.push_back(DecodeEntry(pieces[i], std::string(context) + " entry " + std::to_string(i + 1)));
  return out;
}

// An entry can add several lines: one for a skip or an unknown board kind, then one for each field
// problem, including values moved into range.
std::vector<std::string> LevelText::Validate(std::string_view text) {
  std::vector<std::string> problems;
  std::vector<std::string_view> pieces = SplitEntries(text);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string where = "entry " + std::to_string(i + 1);
    LevelEntry e = DecodeImpl(pieces[i], where, /*quiet=*/true);
    if (!e.Usable()) {
      problems.push_back(where + ": " + e.problem + ": " + Excerpt(pieces[i]));
    } else if (e.kind == LevelEntryKind::Board && !BoardKinds::IsKnown(e.name)) {
      problems.push_back(where + ": unknown board kind \"" + e.name + "\"");
    }
    for (const std::string& p : e.fieldProblems) problems.push_back(where + ": " + p);
  }
  return problems;
}

}  // namespace game
