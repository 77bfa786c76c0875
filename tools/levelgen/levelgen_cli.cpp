/*
 * Runs the command line of the level generator: it makes stage files, counts rerolls, and solves,
 * replays, checks, draws or measures existing stages. Run parses the arguments, loads the board
 * templates into the shared BoardCatalogue, then hands over to one function per command, so the
 * templates are in place before a model is built. The generate command writes stage files and a
 * manifest; stats reads both back, and reroll changes the counts that the next generate turns into
 * other seeds. Exit codes are 0 for success, 1 for work that failed and 2 for bad input, with
 * results on out and complaints on err.
 */
#include "tools/levelgen/levelgen_cli.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/json/json.h"
#include "tools/levelgen/band_report.h"
#include "tools/levelgen/board_catalogue.h"
#include "tools/levelgen/difficulty_curve.h"
#include "tools/levelgen/manifest_writer.h"
#include "tools/levelgen/stage_generator.h"
#include "tools/levelgen/stage_list.h"
#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_preview.h"
#include "tools/levelgen/stage_solver.h"
#include "tools/levelgen/stage_text.h"
#include "tools/levelgen/stage_validator.h"

namespace levelgen {

namespace fs = std::filesystem;

namespace {

// Upper bound for level numbers in generate, stats and the stage lists; it is also where stats
// stops by default.
constexpr int kLastLevel = 1400;

// Parses the whole string or nothing: "12" gives 12, while "", "12x", " 12", "+12" and a number
// too large for T give nullopt. With an unsigned T, as for the seed, a minus sign is refused too.
template <class T>
std::optional<T> Number(const std::string& s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// std::stod reports bad or out-of-range text by throwing, which becomes nullopt here. It also
// stops quietly at the first character it can't use, so the count of used characters is compared
// with the length to refuse "1.5x".
std::optional<double> Real(const std::string& s) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// Reads in binary mode so that line endings arrive unchanged; Generate compares the bytes with its
// new text. When the file can't be opened, out keeps its old value.
bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Writes to a temporary file beside the target and renames it over the target, so a write that
// fails early leaves the old file in place. An error from creating the directories is not checked
// here, since opening the temporary file then fails and reports it.
bool WriteFile(const fs::path& p, const std::string& text) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  fs::path tmp = p;
  tmp += ".tmp";
  {
    // The inner block ends the stream's life before the rename, so the file is closed by the time
    // it gets its final name.
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    o << text;
    if (!o) return false;
  }
  fs::rename(tmp, p, ec);
  return !ec;
}

// Level number from a file name such as data_12.txt or 12_data_super.txt; 0 when it has none.
int LevelFromName(const fs::path& p) {
  // Takes the first run of digits in the name without its extension: "12_data_super" gives 12, and
  // "v2_data_12" would give 2. A run too long for int also ends as 0, because Number refuses it.
  std::string n = p.stem().string();
  std::string digits;
  for (char c : n)
    if (c >= '0' && c <= '9') digits += c;
    else if (!digits.empty()) break;
  auto v = Number<int>(digits);
  return v ? *v : 0;
}

// Rerolls per stage: {"rerolls": {"45": [1, 0]}} (easy, difficult). A missing file is none yet.
using Rerolls = std::map<int, std::array<int, 2>>;

// Returns nullopt with *error set only when a file was read but has the wrong shape, so callers
// can tell a broken file from an absent one. One bad entry rejects the whole file.
std::optional<Rerolls> ReadRerolls(const fs::path& p, std::string* error) {
  Rerolls r;
  std::string text;
  if (!ReadFile(p, text)) return r;
  engine::JsonResult<engine::Json> doc = engine::JsonParse(text, p.string());
  // The tests run from left to right, and each one makes the next legal: the value is looked at
  // only after parsing succeeded, and the key only after the value proved to be an object.
  if (!doc.Ok() || !doc.Value().is_object() || !doc.Value().contains("rerolls") ||
      !doc.Value()["rerolls"].is_object()) {
    *error = p.string() + ": not a rerolls file (" + (doc.Ok() ? "no \"rerolls\" object" : doc.Error()) + ")";
    return std::nullopt;
  }
  for (const auto& [key, value] : doc.Value()["rerolls"].items()) {
    auto level = Number<int>(key);
    // Array size and integer type are checked before get<int>() is called on the elements.
    // Negative counts are refused, as the counts later serve as numbers of rerolls already made.
    if (!level || !value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer() || value[0].get<int>() < 0 || value[1].get<int>() < 0) {
      *error = p.string() + ": entry \"" + key + "\" must be a level with [easy, difficult] counts";
      return std::nullopt;
    }
    r[*level] = {value[0].get<int>(), value[1].get<int>()};
  }
  return r;
}

// Produces the shape ReadRerolls accepts, so the file can be read, changed and written again. The
// note is for people; reading ignores it, and text changed there by hand is lost at the next
// write.
std::string WriteRerolls(const Rerolls& r) {
  engine::Json list = engine::Json::object();
  for (const auto& [level, counts] : r) list[std::to_string(level)] = engine::Json::array({counts[0], counts[1]});
  engine::Json root = engine::Json::object();
  root["note"] = "Stages sent back to levelgen because they failed in the game; each count moves the stage onto "
                 "other seeds. Written by levelgen reroll.";
  root["rerolls"] = list;
  return root.dump(1) + "\n";
}

// The split command line. When bad is not empty, parsing stopped early and the other two fields
// may be incomplete, so Run checks it first.
struct Args {
  std::map<std::string, std::string> options;
  std::vector<std::string> positional;
  std::string bad;
};

// Starts at index from, which lets Run skip the command word. An option takes the next argument as
// its value, whatever that looks like: "--level 12 a.txt" gives options level = 12 and positional
// a.txt.
Args Parse(const std::vector<std::string>& args, size_t from) {
  Args a;
  for (size_t i = from; i < args.size(); ++i) {
    const std::string& s = args[i];
    if (s.rfind("--", 0) == 0) {
      if (i + 1 >= args.size()) {
        a.bad = "option " + s + " needs a value";
        return a;
      }
      // Drops the two dashes from the key and steps over the value, so the loop does not see it as
      // positional. A repeated option keeps its last value.
      a.options[s.substr(2)] = args[++i];
    } else {
      a.positional.push_back(s);
    }
  }
  return a;
}

// Works in three phases: check every option, make the stages in worker threads, then write files
// and the manifest on the calling thread. Nothing is written until all workers have finished.
int Generate(const Args& a, std::ostream& out, std::ostream& err) {
  static const std::vector<std::string> known = {"from", "to", "seed", "out", "jobs", "manifest", "attempts",
                                                 "budget", "templates", "levels-from", "rerolls"};
  // A misspelt option ends the run here; otherwise its default would be used without a word.
  for (auto& [k, v] : a.options)
    if (std::find(known.begin(), known.end(), k) == known.end()) {
      err << "levelgen generate: unknown option --" << k << "\n";
      return 2;
    }
  auto get = [&](const char* k, const std::string& def) {
    auto it = a.options.find(k);
    return it == a.options.end() ? def : it->second;
  };
  auto from = Number<int>(get("from", "1"));
  // The upper end falls back to --from, so "--from 12" alone makes just level 12, and no range at
  // all makes level 1.
  auto to = Number<int>(get("to", get("from", "1")));
  auto seed = Number<uint64_t>(get("seed", "20261223"));
  auto jobs = Number<int>(get("jobs", "1"));
  auto attempts = Number<int>(get("attempts", "40"));
  auto budget = Number<int64_t>(get("budget", "2500"));
  // This check also holds when --levels-from is given, although the range is then not used to pick
  // levels.
  if (!from || !to || *from < 1 || *to > kLastLevel || *from > *to) {
    err << "levelgen generate: --from and --to must be level numbers with 1 <= from <= to <= " << kLastLevel << "\n";
    return 2;
  }
  if (!seed) {
    err << "levelgen generate: --seed must be a non-negative integer\n";
    return 2;
  }
  if (!jobs || *jobs < 1 || *jobs > 256) {
    err << "levelgen generate: --jobs must be between 1 and 256\n";
    return 2;
  }
  if (!attempts || *attempts < 1 || !budget || *budget < 100) {
    err << "levelgen generate: --attempts must be at least 1 and --budget at least 100\n";
    return 2;
  }
  fs::path root = get("out", "resources");
  fs::path manifest = a.options.count("manifest") ? fs::path(get("manifest", "")) : root / "levels" / "manifest.json";
  std::string problem;
  std::optional<Rerolls> rerolls =
      ReadRerolls(a.options.count("rerolls") ? fs::path(get("rerolls", "")) : root / "levels" / "rerolls.json", &problem);
  if (!rerolls) {
    err << "levelgen generate: " << problem << "\n";
    return 2;
  }
  // Levels to make and which of their stages.
  std::vector<int> levels;
  // Runs parallel to levels: the mask at index i says which stages of levels[i] to make. Bit 0 is
  // the easy stage and bit 1 the difficult one, so 1, 2 and 3 mean easy, difficult and both.
  std::vector<int> writeMask;
  if (a.options.count("levels-from")) {
    std::optional<std::map<int, int>> list = StageList::Read(get("levels-from", ""), kLastLevel, &problem);
    if (!list) {
      err << "levelgen generate: " << problem << "\n";
      return 2;
    }
    for (auto [level, mask] : *list) {
      levels.push_back(level);
      writeMask.push_back(mask);
    }
  } else {
    for (int level = *from; level <= *to; ++level) {
      levels.push_back(level);
      writeMask.push_back(3);
    }
  }

  // An empty list counts as success and leaves the manifest untouched. Returning here also keeps
  // levels.front() and levels.back() in the closing message valid.
  if (levels.empty()) {
    out << "levelgen generate: no levels to make\n";
    return 0;
  }
  GeneratorOptions opt;
  opt.seed = *seed;
  opt.maxAttempts = *attempts;
  opt.solverBudget = *budget;
  const int count = static_cast<int>(levels.size());
  // Two slots per level, with stage s of index i at 2 * i + s; index 3 difficult is slot 7. Both
  // vectors get their full size before the threads start, so workers write to separate elements
  // and need no lock for them.
  std::vector<std::optional<GeneratedStage>> results(static_cast<size_t>(count) * 2);
  std::vector<std::string> errors(static_cast<size_t>(count));
  std::atomic<int> next{0};
  std::mutex outMutex;
  auto started = std::chrono::steady_clock::now();
  auto work = [&]() {
    while (true) {
      // The atomic increment gives every index to exactly one worker. Levels are taken up one at a
      // time, so a slow level holds up one thread while the others go on.
      int i = next++;
      if (i >= count) return;
      int level = levels[static_cast<size_t>(i)];
      std::string e;
      for (int stage = 0; stage < 2; ++stage) {
        if (!(writeMask[static_cast<size_t>(i)] & (1 << stage))) continue;
        StageRecipe r = DifficultyCurve::For(level, stage);
        GeneratorOptions o = opt;
        // Uses find rather than operator[], which would insert missing levels into a map that all
        // workers read at the same time.
        if (auto it = rerolls->find(level); it != rerolls->end()) o.reroll = it->second[static_cast<size_t>(stage)];
        o.maxMoves = stage ? 45 : 28;  // stays well inside the 90 s / 150 s countdowns
        // The difficult stage must beat what the easy one aims at. The aim, not the easy stage made: so each stage
        // depends only on the seed, its level, its recipe and its rerolls, and one can be made again alone.
        double minScore = stage ? DifficultyCurve::For(level, 0).targetScore : 0;
        // A stage sent back again and again is made a step easier every third time: what keeps failing in the
        // game is usually the crowded version of the recipe.
        const int firstEase = std::min(4, o.reroll / 3);
        std::optional<GeneratedStage> g;
        // A recipe no attempt could solve is eased step by step, so every level gets its stage.
        for (int ease = firstEase; !g && ease <= 4; ++ease) {
          g = StageGenerator::Generate(ease ? DifficultyCurve::Eased(r, ease) : r, level, o, minScore, &e);
          if (g) g->eased = ease;
        }
        // The error marks the level as failed as a whole. If the easy stage fails, the difficult
        // one is not tried.
        if (!g) {
          errors[i] = e;
          break;
        }
        results[2 * i + stage] = std::move(g);
      }
      // The lock keeps messages from different workers apart on err; errors[i] itself belongs to
      // this worker alone.
      std::lock_guard<std::mutex> lock(outMutex);
      if (!errors[i].empty()) err << "levelgen: " << errors[i] << "\n";
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < *jobs; ++t) threads.emplace_back(work);
  // Joining comes before results and errors are read below, since until then the workers may still
  // be writing to them.
  for (auto& t : threads) t.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  int failures = 0;
  std::vector<GeneratedStage> done;
  for (int i = 0; i < count; ++i) {
    // A failed level is left out entirely: even if its easy stage was made, neither file is
    // written and nothing goes to the manifest step, so files from an earlier run stay as they
    // are.
    if (!errors[i].empty()) {
      ++failures;
      continue;
    }
    for (int stage = 0; stage < 2; ++stage) {
      if (!(writeMask[static_cast<size_t>(i)] & (1 << stage))) continue;
      GeneratedStage& g = *results[2 * i + stage];
      int level = levels[static_cast<size_t>(i)];
      fs::path file = stage == 0 ? root / "Wexo" / "Level" / "Easy" / ("data_" + std::to_string(level) + ".txt")
                                 : root / "Wexo" / "Level" / "Difficult" / (std::to_string(level) + "_data_super.txt");
      std::string before;
      // A file that already holds the same bytes is not written again, so its modification time
      // stays. The flag has to be set before push_back below, which copies the stage for the
      // manifest.
      g.fileUnchanged = ReadFile(file, before) && before == g.text;
      if (!g.fileUnchanged && !WriteFile(file, g.text)) {
        err << "levelgen: cannot write " << file.string() << "\n";
        return 1;
      }
      done.push_back(g);
    }
  }
  std::string old;
  // The result is ignored on purpose: with no manifest yet, old stays empty. The old text is
  // passed along because done holds just the stages of this run.
  ReadFile(manifest, old);
  if (!WriteFile(manifest, ManifestWriter::Merge(old, done, *seed))) {
    err << "levelgen: cannot write " << manifest.string() << "\n";
    return 1;
  }
  out << "generated " << done.size() << " stages (" << count << " level(s), " << levels.front() << "-" << levels.back()
      << ") in " << seconds << " s with " << *jobs << " job(s); manifest " << manifest.string() << "\n";
  // The exit code is 1 if any level failed, though the other levels have been written by now.
  if (failures) {
    err << "levelgen: " << failures << " level(s) failed\n";
    return 1;
  }
  return 0;
}

// An explicit --level goes before the number in the file name. Returns -1 for an option that isn't
// a number and 0 for a name without digits; callers raise the result to at least 1 before they ask
// for a frame.
int LevelOption(const Args& a, const fs::path& file) {
  auto it = a.options.find("level");
  if (it != a.options.end()) {
    auto v = Number<int>(it->second);
    return v ? *v : -1;
  }
  return LevelFromName(file);
}

// Sends stages back: each stage the failures file lists (a StageList, as levelverify --failures writes it) counts
// one more reroll in the rerolls file; `generate --levels-from FILE` then makes those stages again.
int Reroll(const Args& a, std::ostream& out, std::ostream& err) {
  // Here --out serves only to find the default rerolls file; no stage files are touched.
  for (auto& [k, v] : a.options)
    if (k != "failures" && k != "rerolls" && k != "out") {
      err << "levelgen reroll: unknown option --" << k << "\n";
      return 2;
    }
  if (!a.options.count("failures")) {
    err << "levelgen reroll: give --failures FILE\n";
    return 2;
  }
  fs::path root = a.options.count("out") ? fs::path(a.options.at("out")) : fs::path("resources");
  fs::path file = a.options.count("rerolls") ? fs::path(a.options.at("rerolls")) : root / "levels" / "rerolls.json";
  std::string problem;
  // The whole file is loaded and written back, so levels missing from the failures list keep their
  // counts.
  std::optional<Rerolls> rerolls = ReadRerolls(file, &problem);
  if (!rerolls) {
    err << "levelgen reroll: " << problem << "\n";
    return 2;
  }
  std::optional<std::map<int, int>> failed = StageList::Read(a.options.at("failures"), kLastLevel, &problem);
  if (!failed) {
    err << "levelgen reroll: " << problem << "\n";
    return 2;
  }
  int bumped = 0;
  for (auto [level, stages] : *failed)
    for (int stage = 0; stage < 2; ++stage)
      if (stages & (1 << stage)) {
        // A level not yet in the map is inserted with counts 0 and 0. With 45 at [1, 0], a line
        // "45 difficult" sets bit 1 and leads to [1, 1].
        ++(*rerolls)[level][static_cast<size_t>(stage)];
        ++bumped;
      }
  if (!WriteFile(file, WriteRerolls(*rerolls))) {
    err << "levelgen reroll: cannot write " << file.string() << "\n";
    return 1;
  }
  out << "rerolled " << bumped << " stage(s); " << file.string() << "\n";
  return 0;
}

// Returns 0 only when a solution was found. An invalid stage and a search that ends without a
// solution both give 1.
int Solve(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1) {
    err << "levelgen solve: give one stage file\n";
    return 2;
  }
  fs::path file = a.positional[0];
  std::string text;
  if (!ReadFile(file, text)) {
    err << "levelgen solve: cannot read " << file.string() << "\n";
    return 2;
  }
  int level = LevelOption(a, file);
  if (level < 0) {
    err << "levelgen solve: --level must be a number\n";
    return 2;
  }
  // A file name without a number gives level 0, which is treated as level 1 here.
  StageFrame frame = StageFrame::ForLevel(std::max(level, 1));
  // The text is checked before a model is built from it: warnings are printed and the search goes
  // on, while errors end the command.
  ValidationReport report = StageValidator::CheckText(text, frame);
  for (const std::string& w : report.warnings) err << file.string() << ": warning: " << w << "\n";
  if (!report.Ok()) {
    for (const std::string& e : report.errors) err << file.string() << ": " << e << "\n";
    return 1;
  }
  SolverOptions so;
  auto b = a.options.count("budget") ? Number<int64_t>(a.options.at("budget")) : std::optional<int64_t>(500000);
  auto w = a.options.count("weight") ? Real(a.options.at("weight")) : std::optional<double>(1.0);
  if (!b || *b < 1 || !w || *w < 1) {
    err << "levelgen solve: --budget must be positive and --weight at least 1\n";
    return 2;
  }
  so.maxExpanded = *b;
  so.weight = *w;
  StageModel model = StageModelBuilder::Build(StageText::Read(text), frame);
  // The search is held to the move limit the model carries, so a plan longer than that does not
  // count as a solution.
  so.maxMoves = model.moveLimit;
  // The clock starts after reading, checking and building the model, so the time printed is the
  // solver's alone.
  auto started = std::chrono::steady_clock::now();
  SolveResult r = StageSolver(model).Solve(so);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  out << file.string() << ": " << SolveResult::OutcomeName(r.outcome) << " (" << r.moves.size() << " moves, "
      << r.expanded << " states, " << ms << " ms)\n";
  if (r.Solved()) out << StageMove::ListText(r.moves) << "\n";
  return r.Solved() ? 0 : 1;
}

// What the model expects: the boards after each move of a list ("h1 -> h5, h2 -> h1"), for comparing with the game.
int Play(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1 || !a.options.count("moves")) {
    err << "levelgen play: give one stage file and --moves \"hA -> hB, ...\"\n";
    return 2;
  }
  fs::path file = a.positional[0];
  std::string text;
  if (!ReadFile(file, text)) {
    err << "levelgen play: cannot read " << file.string() << "\n";
    return 2;
  }
  int level = LevelOption(a, file);
  StageModel model = StageModelBuilder::Build(StageText::Read(text), StageFrame::ForLevel(std::max(level, 1)));
  // Prints every board of a state. The state holds each board's status and pose data, and the
  // model turns these into a position and a rotation.
  auto show = [&](const StageState& s) {
    for (size_t b = 0; b < model.boards.size(); ++b) {
      const BoardPose& p = s.boards[b];
      Rigid r = model.PoseOf(static_cast<int>(b), p);
      const char* status = p.status == BoardStatus::Placed ? "placed" : p.status == BoardStatus::Swung ? "swung" : "gone";
      // The rotation is kept as sine and cosine; atan2 recovers the signed angle, so s = 1 and c =
      // 0 print as 90 degrees.
      out << "  board " << b << ": " << status << " at (" << r.t.x << ", " << r.t.y << ") turned "
          << std::atan2(r.s, r.c) * 180.0 / 3.14159265358979 << " deg";
      if (p.status == BoardStatus::Swung) out << " about h" << p.pivot;
      out << "\n";
    }
  };
  StageState s = model.Initial();
  out << "start\n";
  show(s);
  std::string list = a.options.at("moves");
  size_t at = 0;
  // Cuts the list at commas. For "h1 -> h5, h2 -> h1" the first comma is at 8, so the first move
  // is characters 0 to 7 and the next search starts at 9, with the leading space removed below. A
  // trailing comma adds no move.
  while (at < list.size()) {
    size_t comma = list.find(',', at);
    std::string one = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? list.size() : comma + 1;
    while (!one.empty() && one.front() == ' ') one.erase(one.begin());
    std::optional<StageMove> m = StageMove::Parse(one);
    if (!m) {
      err << "levelgen play: '" << one << "' is not a move like \"h1 -> h5\"\n";
      return 2;
    }
    // An empty reason means the move is legal, and only then is it applied. Apply can still come
    // back without a state, which is reported as "no result".
    std::string why = model.WhyIllegal(s, *m);
    std::optional<StageState> next = why.empty() ? model.Apply(s, *m) : std::nullopt;
    if (!next) {
      out << one << ": refused (" << (why.empty() ? "no result" : why) << ")\n";
      return 1;
    }
    // The state is replaced before Won and show are called, so both describe the boards after the
    // move.
    s = std::move(*next);
    out << one << (model.Won(s) ? " (won)" : "") << "\n";
    show(s);
  }
  // Reaching this point means that every move was accepted, not that the stage was won; the
  // "(won)" mark tells that.
  return 0;
}

// Goes through all files even after a bad one and returns 1 if there was any. A --level option
// applies to every file given; without it, each name supplies its own number.
int Validate(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.positional.empty()) {
    err << "levelgen validate: give stage files\n";
    return 2;
  }
  int bad = 0;
  for (const std::string& name : a.positional) {
    fs::path file = name;
    std::string text;
    if (!ReadFile(file, text)) {
      err << file.string() << ": cannot read\n";
      ++bad;
      continue;
    }
    int level = LevelOption(a, file);
    ValidationReport r = StageValidator::CheckText(text, StageFrame::ForLevel(std::max(level, 1)));
    for (const std::string& w : r.warnings) err << file.string() << ": warning: " << w << "\n";
    for (const std::string& e : r.errors) err << file.string() << ": " << e << "\n";
    // A file adds at most one to bad, however many errors it has, so the subtraction in the
    // closing line can't go below zero. Warnings don't count.
    if (!r.Ok()) ++bad;
  }
  out << a.positional.size() - bad << " of " << a.positional.size() << " stage file(s) valid\n";
  return bad ? 1 : 0;
}

// In this command --out names the SVG file, not a resources directory. Problems found while
// reading the stage are printed, but the picture is still drawn.
int Preview(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1 || !a.options.count("out")) {
    err << "levelgen preview: give one stage file and --out FILE.svg\n";
    return 2;
  }
  fs::path file = a.positional[0];
  std::string text;
  if (!ReadFile(file, text)) {
    err << "levelgen preview: cannot read " << file.string() << "\n";
    return 2;
  }
  int level = LevelOption(a, file);
  StageFrame frame = StageFrame::ForLevel(std::max(level, 1));
  std::vector<std::string> problems;
  StageDescription stage = StageText::Read(text, &problems);
  for (const std::string& p : problems) err << file.string() << ": " << p << "\n";
  if (!WriteFile(a.options.at("out"), StagePreview::Svg(stage, frame, file.filename().string()))) {
    err << "levelgen preview: cannot write " << a.options.at("out") << "\n";
    return 1;
  }
  out << "wrote " << a.options.at("out") << "\n";
  return 0;
}


// The band table of what is shipped: each stage file measured, with its plan length, eased steps and verdict from
// the manifest.
int Stats(const Args& a, std::ostream& out, std::ostream& err) {
  static const std::vector<std::string> known = {"from", "to", "out", "manifest", "band", "templates"};
  for (auto& [k, v] : a.options)
    if (std::find(known.begin(), known.end(), k) == known.end()) {
      err << "levelgen stats: unknown option --" << k << "\n";
      return 2;
    }
  auto get = [&](const char* k, const std::string& def) {
    auto it = a.options.find(k);
    return it == a.options.end() ? def : it->second;
  };
  auto from = Number<int>(get("from", "1"));
  auto to = Number<int>(get("to", std::to_string(kLastLevel)));
  auto band = Number<int>(get("band", "100"));
  if (!from || !to || *from < 1 || *to > kLastLevel || *from > *to || !band || *band < 1) {
    err << "levelgen stats: --from and --to must be level numbers with 1 <= from <= to <= " << kLastLevel
        << " and --band at least 1\n";
    return 2;
  }
  fs::path root = get("out", "resources");
  fs::path manifestPath = a.options.count("manifest") ? fs::path(get("manifest", "")) : root / "levels" / "manifest.json";
  std::string text;
  if (!ReadFile(manifestPath, text)) {
    err << "levelgen stats: cannot read " << manifestPath.string() << "\n";
    return 2;
  }
  engine::JsonResult<engine::Json> doc = engine::JsonParse(text, manifestPath.string());
  if (!doc.Ok() || !doc.Value().is_object() || !doc.Value().contains("stages") || !doc.Value()["stages"].is_array()) {
    err << "levelgen stats: " << manifestPath.string() << " is not a manifest\n";
    return 2;
  }
  // What the table needs from a manifest entry: the length of the plan, the easing steps used, and
  // whether the entry is marked as verified in the game.
  struct Entry {
    int planMoves = 0;
    int eased = 0;
    bool game = false;
  };
  std::map<std::pair<int, int>, Entry> entries;
  for (const engine::Json& e : doc.Value()["stages"]) {
    // Entries without a usable level, stage or moves list are passed over here and show up below
    // as stages with no manifest entry.
    if (!e.is_object() || !e.contains("level") || !e["level"].is_number_integer() || !e.contains("stage") ||
        !e["stage"].is_string() || !e.contains("moves") || !e["moves"].is_array())
      continue;
    Entry en;
    en.planMoves = static_cast<int>(e["moves"].size());
    en.eased = e.contains("eased") && e["eased"].is_number_integer() ? e["eased"].get<int>() : 0;
    en.game = e.contains("verified") && e["verified"] == "game";
    // Keyed by level and stage number, as in the loop below. Any stage text other than "difficult"
    // counts as easy, and a later entry for the same key replaces the earlier one.
    entries[{e["level"].get<int>(), e["stage"].get<std::string>() == "difficult" ? 1 : 0}] = en;
  }
  std::vector<StageStats> stages;
  int missing = 0;
  for (int level = *from; level <= *to; ++level)
    for (int stage = 0; stage < 2; ++stage) {
      // These paths must match the ones Generate writes to, or stats would report the stages as
      // missing.
      fs::path file = stage == 0 ? root / "Wexo" / "Level" / "Easy" / ("data_" + std::to_string(level) + ".txt")
                                 : root / "Wexo" / "Level" / "Difficult" / (std::to_string(level) + "_data_super.txt");
      auto it = entries.find({level, stage});
      std::string stageText;
      // The entry is looked up first, so a file is read only when the manifest knows the stage;
      // the message uses the same test to name the reason.
      if (it == entries.end() || !ReadFile(file, stageText)) {
        err << "levelgen stats: " << file.string() << (it == entries.end() ? " has no manifest entry" : " is missing")
            << "; left out\n";
        ++missing;
        continue;
      }
      StageDescription description = StageText::Read(stageText);
      StageModel model = StageModelBuilder::Build(description, StageFrame::ForLevel(level));
      // The plan length comes from the manifest, so no stage is solved again here. Easing and the
      // game verdict are filled in afterwards from the same entry.
      StageStats st = BandReport::Measure(level, stage, description, model, it->second.planMoves);
      st.eased = it->second.eased;
      st.verifiedInGame = it->second.game;
      stages.push_back(st);
    }
  out << BandReport::Table(BandReport::Rows(stages, *from, *to, *band));
  out << stages.size() << " stages measured";
  if (missing) out << ", " << missing << " left out";
  out << "; slack: a move bomb's count minus the plan's moves; margin: a time bomb's seconds minus "
      << DifficultyCurve::kSecondsPerPlannedMove << " s a planned move\n";
  // The table is printed even when stages were left out; the exit code then tells that it is
  // incomplete.
  return missing ? 1 : 0;
}

}  // namespace

// Run prints this text on out when help is asked for, and on err when the command is absent or
// unknown.
std::string LevelgenCli::Usage() {
  return "usage:\n"
         "  levelgen generate [--from N] [--to M] [--seed S] [--out DIR] [--jobs J] [--manifest FILE]\n"
         "                    [--attempts A] [--budget STATES] [--templates DIR|builtin]\n"
         "      writes DIR/Wexo/Level/Easy/data_N.txt, DIR/Wexo/Level/Difficult/N_data_super.txt and\n"
         "      DIR/levels/manifest.json (DIR defaults to resources); --levels-from FILE makes only what it lists\n"
         "      (\"LEVEL\" lines: both stages, \"LEVEL easy|difficult\": that stage); stage seeds move on by the\n"
         "      counts in DIR/levels/rerolls.json (--rerolls FILE)\n"
         "  levelgen reroll --failures FILE [--out DIR] [--rerolls FILE]\n"
         "      counts each stage FILE lists (\"LEVEL easy|difficult\" lines from levelverify --failures; a bare\n"
         "      \"LEVEL\" is both) as one more reroll\n"
         "  levelgen solve FILE [--level N] [--budget STATES] [--weight W] [--templates DIR]\n"
         "  levelgen play FILE --moves \"hA -> hB, ...\" [--level N] [--templates DIR]   (boards after each move)\n"
         "  levelgen validate FILE... [--level N] [--templates DIR]\n"
         "  levelgen preview FILE --out FILE.svg [--level N] [--templates DIR]\n"
         "  levelgen stats [--from N] [--to M] [--band LEVELS] [--out DIR] [--manifest FILE]\n"
         "      the band table of DIR's stages (default 1-1400 in bands of 100): boards, layers, free holes, locks,\n"
         "      bomb shares, move-bomb slack, time-bomb margin, eased stages, stages won in the game\n"
         "  Board shapes come from DIR (default: <out or resources>/Wexo/BoardTemplates), \"builtin\" for none.\n";
}

// Expects the command word in args[0], without the program name. The templates are set up before
// the command runs, and generate starts its threads only after that, so they find the catalogue
// already filled.
int LevelgenCli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << Usage();
    return 2;
  }
  Args a = Parse(args, 1);
  if (!a.bad.empty()) {
    err << "levelgen: " << a.bad << "\n";
    return 2;
  }
  // Help needs no board shapes, so it skips the lookup and its messages.
  if (args[0] != "help" && args[0] != "--help") {
    // The model uses the game's board templates when it can find them (see BoardCatalogue::LoadTemplates).
    std::string dir;
    if (a.options.count("templates")) {
      dir = a.options.at("templates");
    } else {
      // Without --templates, the directory under --out is tried first and then the one in the
      // source resources. For preview, --out is an SVG path, so the second place is normally used.
      fs::path fromOut = fs::path(a.options.count("out") ? a.options.at("out") : "resources") / "Wexo" / "BoardTemplates";
      dir = fs::exists(fromOut) ? fromOut.string() : std::string(SCREWFALL_SOURCE_RESOURCES) + "/Wexo/BoardTemplates";
    }
    // The word "builtin" is tested before the path is, so a directory of that name has to be given
    // as "./builtin".
    if (dir == "builtin") {
      BoardCatalogue::ResetBuiltIn();
    } else if (!fs::exists(dir)) {
      err << "levelgen: no board templates at " << dir << "; using the built-in board shapes\n";
      BoardCatalogue::ResetBuiltIn();
    } else {
      // The loop prints each kind LoadTemplates returns as unusable. This is a notice, not a
      // failure: the command still runs.
      for (const std::string& kind : BoardCatalogue::LoadTemplates(dir))
        err << "levelgen: board template " << kind << " unusable; using the built-in shape\n";
    }
  }
  if (args[0] == "generate") return Generate(a, out, err);
  if (args[0] == "reroll") return Reroll(a, out, err);
  if (args[0] == "solve") return Solve(a, out, err);
  if (args[0] == "play") return Play(a, out, err);
  if (args[0] == "validate") return Validate(a, out, err);
  if (args[0] == "preview") return Preview(a, out, err);
  if (args[0] == "stats") return Stats(a, out, err);
  if (args[0] == "help" || args[0] == "--help") {
    out << Usage();
    return 0;
  }
  err << "levelgen: unknown command \"" << args[0] << "\"\n" << Usage();
  return 2;
}

}  // namespace levelgen
