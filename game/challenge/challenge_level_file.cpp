/*
 * Converts challenge day files between text and ChallengeLevel. Load fetches the resource and
 * passes it to Read, which splits the text and parses each piece as JSON by itself, so one bad
 * hole does not lose the others. Write and ColorKey both print numbers through FormatFloat, so a
 * change there alters the saved files as well as the keys that the hole colour table is searched
 * with.
 */
#include "game/challenge/challenge_level_file.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"

namespace game {
namespace {

// Returns views into `text`, which must outlive them. "a||||b||" split at "||" gives "a" and "b".
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t at = text.find(sep, start);
    std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!piece.empty()) out.push_back(piece);
    if (at == std::string_view::npos) break;
    start = at + sep.size();
  }
  return out;
}

}  // namespace

std::string ChallengeLevelFile::ResourcePath(int day) { return "Wexo\\LevelChallenge\\LevelHolderNew" + std::to_string(day); }

ChallengeLevel ChallengeLevelFile::Read(std::string_view text) {
  ChallengeLevel level;
  auto sections = SplitDroppingEmpty(text, "%%");
  if (sections.empty()) return level;
  // A colour table that fails to parse leaves the colours empty, but the holes are still read.
  auto table = engine::JsonRead<ColorDataArray>(sections[0], "challenge colour table");
  if (table.Ok()) level.colors = table.Value().colors;
  if (sections.size() < 2) return level;
  int index = 0;
  for (std::string_view piece : SplitDroppingEmpty(sections[1], "||")) {
    auto hole = engine::JsonRead<BaseHole>(piece, "challenge hole " + std::to_string(index));
    if (hole.Ok()) {
      level.holes.push_back(hole.Value());
    } else {
      engine::Log::Warning("challenge file: hole " + std::to_string(index) + " skipped");
    }
    // Counts pieces rather than stored holes: if piece 1 of 0, 1, 2 fails, the log names hole 1
    // and piece 2 is stored at position 1.
    ++index;
  }
  return level;
}

std::optional<ChallengeLevel> ChallengeLevelFile::Load(int day) {
  auto text = engine::Resources::LoadText(ResourcePath(day));
  if (!text) return std::nullopt;
  return Read(*text);
}

std::string ChallengeLevelFile::FormatFloat(float value) {
  if (!std::isfinite(value)) return "0";  // JSON has no NaN or infinity; a broken position becomes the origin
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  std::string s(buf);
  // Negative zero prints as "-0"; without this, the two zeros would give different colour keys.
  if (s == "-0") s = "0";
  return s;
}

std::string ChallengeLevelFile::ColorKey(const ColorWexo& c) {
  return FormatFloat(c.r) + "_" + FormatFloat(c.g) + "_" + FormatFloat(c.b) + "_" + FormatFloat(c.a);
}

std::string ChallengeLevelFile::Write(const ChallengeLevel& level) {
  std::string out = "{\"colors\":[";
  for (size_t i = 0; i < level.colors.size(); ++i) {
    const ColorWexo& c = level.colors[i];
    // The space after a colour's opening brace is part of the format; holes are written without
    // one.
    out += "{ \"r\":" + FormatFloat(c.r) + ",\"g\":" + FormatFloat(c.g) + ",\"b\":" + FormatFloat(c.b) +
           ",\"a\":" + FormatFloat(c.a) + "}";
    if (i + 1 < level.colors.size()) out += ",";
  }
  out += "]}%%";
  for (size_t i = 0; i < level.holes.size(); ++i) {
    const BaseHole& h = level.holes[i];
    out += "{\"pos\":{\"x\":" + FormatFloat(h.pos.x) + ",\"y\":" + FormatFloat(h.pos.y) +
           ",\"z\":" + FormatFloat(h.pos.z) + "},\"id\":" + std::to_string(h.id) + "}";
    if (i + 1 < level.holes.size()) out += "||";
  }
  return out;
}

// Each run of digits is read as a separate number and the greatest value wins: "Set3_Day15" gives
// 15. A minus sign is not a digit, so "Day-5" gives 5.
int ChallengeLevelFile::DayNumberFromName(std::string_view name) {
  long long best = LLONG_MIN;
  bool found = false;
  for (size_t i = 0; i < name.size();) {
    if (name[i] < '0' || name[i] > '9') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < name.size() && name[j] >= '0' && name[j] <= '9') ++j;
    long long v = 0;
    auto r = std::from_chars(name.data() + i, name.data() + j, v);
    // On overflow from_chars leaves v at 0, which would make the longest run lose to any other
    // number.
    if (r.ec == std::errc::result_out_of_range) v = LLONG_MAX;
    if (!found || v > best) best = v;
    found = true;
    i = j;
  }
  if (!found) return INT_MIN;
  // Values beyond the int range are held at INT_MAX rather than wrapped by the cast.
  return best > INT_MAX ? INT_MAX : static_cast<int>(best);
}

}  // namespace game
