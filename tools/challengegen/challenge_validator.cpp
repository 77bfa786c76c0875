/*
 * Turns the text of day files into a list of issues, in three layers that share one
 * ChallengeReport. The folder pass finds and reads each day's file and hands its text to the text
 * pass. That pass inspects the raw JSON, lets the game's reader parse the same text, and gives the
 * resulting level to the level pass for colours, geometry and trial play. Findings are appended,
 * not thrown, so one run can name many problems. The text pass also pushes the file's hole count,
 * which the folder pass reads straight afterwards to compare neighbouring days.
 */
#include "tools/challengegen/challenge_validator.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/json/json.h"
#include "engine/resources/resource_path.h"
#include "tools/challengegen/challenge_frame.h"
#include "tools/challengegen/challenge_generator.h"
#include "tools/challengegen/challenge_palette.h"
#include "tools/challengegen/challenge_play_model.h"

namespace challengegen {
namespace {

// The pieces are views into the given text, which must outlive them. Empty pieces take no index:
// "a||||b" split at "||" gives a and b as 0 and 1. A separator at the very end leaves start equal
// to the size, which yields one last empty piece that is dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t at = text.find(sep, start);
    std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!piece.empty()) out.push_back(piece);
    if (at == std::string_view::npos) break;
    start = at + sep.size();
  }
  return out;
}

// Three significant digits keep messages short: 0.12345 prints as 0.123.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", v);
  return buf;
}

std::string HoleName(size_t i) { return "hole " + std::to_string(i); }
std::string Colour(size_t i) { return "colour " + std::to_string(i); }

void Add(ChallengeReport& r, const std::string& file, std::string entry, std::string message, bool error = true) {
  r.issues.push_back({file, std::move(entry), std::move(message), error});
}

// The entry's members and their kinds, checked before the game's reader (which keeps defaults for what is missing).
void CheckNumberMembers(const engine::Json& obj, std::initializer_list<const char*> keys, const std::string& file,
                        const std::string& entry, const std::string& where, ChallengeReport& report) {
  for (const char* key : keys) {
    if (!obj.contains(key)) {
      Add(report, file, entry, "missing \"" + where + key + "\"");
    } else if (!obj[key].is_number()) {
      Add(report, file, entry, "\"" + where + key + "\" is not a number");
    }
  }
}

}  // namespace

// An error on hole 12 reads "file: hole 12: message"; a remark has "note: " before the message,
// and an empty entry drops the middle part.
std::string ChallengeIssue::Text() const {
  std::string s = file;
  if (!entry.empty()) s += ": " + entry;
  s += ": ";
  s += error ? "" : "note: ";
  return s + message;
}

// Notes do not count, so a report with remarks alone, or with nothing in it, passes.
bool ChallengeReport::Ok() const {
  for (const auto& i : issues)
    if (i.error) return false;
  return true;
}

// Apart from an empty file, a fault does not end the check: a broken colour table still lets the
// holes be examined, and the level rules run on whatever the reader returned.
void ChallengeValidator::CheckText(std::string_view text, const std::string& file, ChallengeReport& report) {
  auto sections = SplitDroppingEmpty(text, "%%");
  if (sections.empty()) {
    Add(report, file, "", "the file is empty");
    return;
  }
  // Colour table.
  auto table = engine::JsonParse(sections[0], file + " colour table");
  if (!table.Ok()) {
    Add(report, file, "colour table", "not valid JSON (" + table.Error() + ")");
  } else if (!table.Value().is_object() || !table.Value().contains("colors") || !table.Value()["colors"].is_array()) {
    Add(report, file, "colour table", "expected {\"colors\":[...]}");
  } else {
    const auto& colours = table.Value()["colors"];
    for (size_t i = 0; i < colours.size(); ++i) {
      if (!colours[i].is_object())
        Add(report, file, Colour(i), "not a colour record");
      else
        CheckNumberMembers(colours[i], {"r", "g", "b", "a"}, file, Colour(i), "", report);
    }
  }
  // Holes, and which entry each hole the game reads came from.
  size_t pieces = 0;
  // Holds, for each piece that parsed as an object, its index in the file. If pieces 0 and 2 parse
  // and 1 does not, it is {0, 2}, so the level's hole 1 is reported as hole 2.
  std::vector<size_t> entries;
  if (sections.size() < 2) {
    Add(report, file, "", text.find("%%") == std::string_view::npos
                              ? "no \"%%\" between the colour table and the holes, so there are no holes"
                              : "no holes after the \"%%\"");
  } else {
    auto holes = SplitDroppingEmpty(sections[1], "||");
    pieces = holes.size();
    for (size_t i = 0; i < holes.size(); ++i) {
      auto hole = engine::JsonParse(holes[i], file + " " + HoleName(i));
      if (!hole.Ok()) {
        Add(report, file, HoleName(i), "not valid JSON: " + std::string(holes[i].substr(0, 60)));
        continue;
      }
      const auto& h = hole.Value();
      if (!h.is_object()) {
        Add(report, file, HoleName(i), "not a hole record");
        continue;
      }
      // Recorded before the members are checked, because a record with missing members can still
      // become a hole through the reader's defaults.
      entries.push_back(i);
      if (!h.contains("pos") || !h["pos"].is_object())
        Add(report, file, HoleName(i), "missing \"pos\" {x, y, z}");
      else
        CheckNumberMembers(h["pos"], {"x", "y", "z"}, file, HoleName(i), "pos.", report);
      if (!h.contains("id"))
        Add(report, file, HoleName(i), "missing \"id\"");
      else if (!h["id"].is_number_integer())
        Add(report, file, HoleName(i), "\"id\" is not an integer");
    }
    if (sections.size() > 2) Add(report, file, "", "text after a second \"%%\" is ignored by the game", false);
  }
  // The game's own reader.
  const game::ChallengeLevel level = game::ChallengeLevelFile::Read(text);
  if (level.holes.size() != pieces)
    Add(report, file, "", "the game reads " + std::to_string(level.holes.size()) + " of the " +
                              std::to_string(pieces) + " hole entries");
  // Must be pushed before returning, since CheckFolder takes the last element as this file's
  // count.
  report.holeCounts.push_back({file, static_cast<int>(level.holes.size())});
  // The rules also apply to what the game did read, so one pass names every problem of a hand-edited file.
  if (entries.size() != level.holes.size()) entries.clear();
  // The mapping is passed on only when its length matches the level's holes; otherwise it was
  // cleared and holes are named by their index in the level.
  CheckLevel(level, file, report, entries);
}

void ChallengeValidator::CheckLevel(const game::ChallengeLevel& level, const std::string& file,
                                    ChallengeReport& report, const std::vector<size_t>& entries) {
  const size_t n = level.holes.size();
  auto Hole = [&](size_t i) { return HoleName(i < entries.size() ? entries[i] : i); };
  const int colours = static_cast<int>(level.colors.size());
  // Guards the trial play below: it stays true only with at least two holes, at least one colour,
  // and every id inside the colour table.
  bool idsOk = true;
  if (n < 2) {
    Add(report, file, "", "has " + std::to_string(n) + " hole(s); with fewer than 2 no move can be made, so it "
                          "can never be won");
    idsOk = false;
  }
  if (colours == 0) Add(report, file, "colour table", "has no colours"), idsOk = false;
  for (int i = 0; i < colours; ++i) {
    const std::string key = game::ChallengeLevelFile::ColorKey(level.colors[i]);
    if (!ChallengePalette::FamilyOfKey(key))
      Add(report, file, Colour(i), "\"" + key + "\" is not a colour of the hole colour table");
  }
  // Only ids in range are counted, so an out-of-range id never indexes this vector.
  std::vector<int> perColour(std::max(colours, 0), 0);
  for (size_t i = 0; i < n; ++i) {
    const auto& h = level.holes[i];
    if (h.id < 0 || h.id >= colours) {
      Add(report, file, Hole(i), "colour id " + std::to_string(h.id) + " is outside the colour table (" +
                                     std::to_string(colours) + " colours)");
      idsOk = false;
    } else {
      ++perColour[h.id];
    }
    const auto& p = h.pos;
    // Comparisons with NaN are false, so without this test a NaN position would slip through the
    // range check below.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      Add(report, file, Hole(i), "position is not a finite number");
      continue;
    }
    if (p.z != 0) Add(report, file, Hole(i), "z is " + Num(p.z) + "; holes lie on the z = 0 plane", false);
    // The small tolerance keeps a hole placed exactly on the border from failing through float
    // rounding.
    if (p.x < ChallengeFrame::kMinX - 1e-3f || p.x > ChallengeFrame::kMaxX + 1e-3f ||
        p.y < ChallengeFrame::kMinY - 1e-3f || p.y > ChallengeFrame::kMaxY + 1e-3f)
      Add(report, file, Hole(i), "at (" + Num(p.x) + ", " + Num(p.y) + ") lies outside the play area x " +
                                     Num(ChallengeFrame::kMinX) + ".." + Num(ChallengeFrame::kMaxX) + ", y " +
                                     Num(ChallengeFrame::kMinY) + ".." + Num(ChallengeFrame::kMaxY) +
                                     " of the challenge camera on a 9:16 screen");
  }
  // Counts the pairs that are too close. It rises only when the distance test has already
  // succeeded, so the first ten such pairs are named and a collapsed layout does not flood the
  // report.
  int close = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const double d = std::hypot(level.holes[i].pos.x - level.holes[j].pos.x,
                                  level.holes[i].pos.y - level.holes[j].pos.y);
      if (d < ChallengeFrame::kMinSpacing - 1e-3 && close++ < 10)
        Add(report, file, Hole(i), "is " + Num(d) + " from hole " + std::to_string(j) + " (at least " +
                                       Num(ChallengeFrame::kMinSpacing) + " so a tap hits one hole)");
    }
  // Number of colours that at least one hole uses; table entries without holes do not count
  // towards the two that sorting needs.
  int used = 0;
  for (int c = 0; c < colours; ++c) {
    if (perColour[c] == 0) Add(report, file, Colour(c), "no hole uses it", false);
    if (perColour[c] == 1) Add(report, file, Colour(c), "only one hole uses it", false);
    used += perColour[c] > 0;
  }
  if (idsOk && used < 2) Add(report, file, "", "all holes share one colour: there is nothing to sort", false);
  // Holes of different ids must look different, and so must their nails: the game sorts by id, the player by eye.
  for (int a = 0; a < colours; ++a)
    for (int b = a + 1; b < colours; ++b) {
      // Colours without holes never appear side by side on the board, so they may resemble others.
      if (perColour[a] == 0 || perColour[b] == 0) continue;
      const auto ha = ChallengePalette::HoleColour(level.colors[a]), hb = ChallengePalette::HoleColour(level.colors[b]);
      const auto na = ChallengePalette::NailColour(ha), nb = ChallengePalette::NailColour(hb);
      // Both differences must reach the limit, as two hole colours that are far apart can still
      // give nail colours that are close.
      const double dh = ChallengePalette::DeltaE(ha, hb), dn = ChallengePalette::DeltaE(na, nb);
      if (dh < ChallengePalette::kMinDistinctDeltaE || dn < ChallengePalette::kMinDistinctDeltaE)
        Add(report, file, Colour(a), "looks like colour " + std::to_string(b) + " (hole difference " + Num(dh) +
                                         ", nail difference " + Num(dn) + ", at least " +
                                         Num(ChallengePalette::kMinDistinctDeltaE) + " needed)");
    }
  // The play below indexes per-colour counts by hole id and needs a spare hole to move into, so it
  // runs only on a level that passed those basics.
  if (!idsOk) return;
  // Play it: every hole in turn is the one left without a nail, two shuffles each.
  std::vector<int> holeColours(n);
  for (size_t i = 0; i < n; ++i) holeColours[i] = level.holes[i].id;
  int worst = 0;
  for (size_t e = 0; e < n; ++e)
    for (uint64_t rep = 0; rep < 2; ++rep) {
      ChallengePlayModel model(holeColours);
      // The seed depends only on the empty hole and the repeat, so a rerun asks for the same
      // deals. For e = 2 and rep = 1 the offset is 15838 + 104729 = 120567.
      model.Deal(static_cast<int>(e), 0x5eedULL + e * 7919 + rep * 104729);
      std::vector<int> nails(colours, 0);
      // Negative entries stand for a hole without a nail and must not be used as an index.
      for (int c : model.Nails())
        if (c >= 0) ++nails[c];
      for (int c = 0; c < colours; ++c)
        if (nails[c] > perColour[c]) {
          Add(report, file, Colour(c), "a deal has " + std::to_string(nails[c]) + " nails for " +
                                           std::to_string(perColour[c]) + " holes");
          return;
        }
      // The model's own count of unsorted nails must agree with an independent recount before
      // solving. The limit handed to the solver grows with the board: 20 holes give 84.
      if (model.NumberNotDestroy() != model.CountMisplaced() || !model.SolveGreedy(static_cast<int>(4 * n + 4))) {
        Add(report, file, Hole(e), "a deal with this hole left empty could not be sorted");
        return;
      }
      worst = std::max(worst, model.Moves());
    }
  // The report keeps the maximum over all files checked into it, while the time check below uses
  // this level's own worst deal.
  report.worstMoves = std::max(report.worstMoves, worst);
  // The allowance is 300 * 0.8 = 240 seconds at 2 seconds a move, so 120 moves still pass and 121
  // (242 seconds) do not.
  const float seconds = worst * kSecondsPerMove;
  if (seconds > kRoundSeconds * kTimeShare)
    Add(report, file, "", "the worst deal needs " + std::to_string(worst) + " moves (about " + Num(seconds) +
                              " s), too many for the five minutes");
}

ChallengeReport ChallengeValidator::CheckFolder(const std::filesystem::path& dir) {
  ChallengeReport report;
  // With an error code the file system queries report trouble as false instead of throwing, so an
  // unreadable path ends up as an issue.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    Add(report, dir.string(), "", "is not a folder");
    return report;
  }
  // Indexed by day, so slot 0 is unused; -1 marks a day whose count cannot be relied on.
  std::vector<int> counts(ChallengeGenerator::kDays + 1, -1);
  for (int day = 1; day <= ChallengeGenerator::kDays; ++day) {
    const std::string base = "LevelHolderNew" + std::to_string(day);
    std::filesystem::path file;
    // The first extension in the list that exists wins, and other files for the same day are not
    // looked at.
    for (const auto& ext : engine::ResourcePath::DataExtensions())
      if (std::filesystem::is_regular_file(dir / (base + ext), ec)) {
        file = dir / (base + ext);
        break;
      }
    if (file.empty()) {
      Add(report, base + ".txt", "", "missing (day " + std::to_string(day) + ")");
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that failed to open. An empty file sets the failure flag on the string
    // stream, not on the input, so it goes on to CheckText and is reported as empty there.
    if (!in) {
      Add(report, file.filename().string(), "", "cannot be read");
      continue;
    }
    std::string s = text.str();
    // A UTF-8 byte order mark is removed first, as it would otherwise sit in front of the colour
    // table's JSON.
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    // Remembers where this file's issues start, since the report already holds those of earlier
    // days.
    const size_t before = report.issues.size();
    CheckText(s, file.filename().string(), report);
    bool broken = false;
    for (size_t i = before; i < report.issues.size(); ++i) broken |= report.issues[i].error;
    // Only files without errors take part in the growth check, so a missing day 6 means neither 5
    // with 6 nor 6 with 7 is compared. An empty file pushes no count but does add an error, so
    // back() is not read for it.
    if (!broken) counts[day] = report.holeCounts.back().second;
  }
  // The month grows: every day has more holes than the day before.
  for (int day = 2; day <= ChallengeGenerator::kDays; ++day)
    if (counts[day] >= 0 && counts[day - 1] >= 0 && counts[day] <= counts[day - 1])
      Add(report, "LevelHolderNew" + std::to_string(day) + ".txt", "day " + std::to_string(day),
          std::to_string(counts[day]) + " holes, not more than day " + std::to_string(day - 1) + "'s " +
              std::to_string(counts[day - 1]));
  return report;
}

}  // namespace challengegen
