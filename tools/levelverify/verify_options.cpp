/*
 * Turns the program's arguments into a VerifyOptions value and that value into the list of stages
 * to play. Parse walks the arguments once from left to right, writing into a single value, and
 * gives up at the first bad one with a message in `error`. Jobs then builds the list from the
 * single files if there are some, else from the level range, and thins it out when a sample is
 * asked for. StagePath and StageOfName are the two directions of one naming scheme, so a change to
 * the file names has to be made in both.
 */
#include "tools/levelverify/verify_options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <thread>

#include "tools/levelgen/stage_list.h"

namespace levelverify {
namespace {

// Accepts a number only when the whole string is used up: "12x" stops at the x and fails, as do an
// empty string, a leading space or plus sign, and a value too large for int. `*out` may already
// hold 12 when "12x" is refused, so callers must go by the return value.
bool ToInt(const std::string& s, int* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Same whole-string rule as ToInt. Exponents are accepted, so "1e5" works for the solver budget.
bool ToDouble(const std::string& s, double* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string VerifyOptions::Usage() {
  return "usage: levelverify [--levels A-B] [--stage easy|difficult|both] [--sample N] [-j N]\n"
         "                   [--binary PATH] [--resources DIR] [--manifest FILE]\n"
         "                   [--stage-timeout S] [--max-moves N] [--solver-budget N] [--solver-weight W]\n"
         "                   [--levels-from FILE] [--failures FILE] [--pending] [--fail-fast]\n"
         "                   [--reuse] [--trace]\n"
         "       levelverify [--file-level N] [--file-stage 0|1] --file PATH [...] (options apply to the files after them)\n"
         "Plays each stage in the game (headless, by taps, re-planning after every move) and checks that it is\n"
         "won within its stage clock. The manifest's move lists (default <resources>/levels/manifest.json) are the\n"
         "first plans; --manifest FILE also records the outcome in FILE. Every stage gets a new game process;\n"
         "--reuse keeps one per worker (faster, but the game carries state from stage to stage, so the results\n"
         "then depend on -j and on the order). Progress goes to stderr, the summary to stdout; the exit code is 1\n"
         "when any stage fails, 2 for bad options. --levels-from FILE keeps only the levels listed in FILE (first\n"
         "word of each line); --failures FILE writes the failed stages there as \"LEVEL easy|difficult\" lines\n"
         "(the input of levelgen reroll). --fail-fast ends a stage the first time no plan is found from the\n"
         "live picture (quicker; a stage it passes passes without it too). --pending skips the stages the\n"
         "manifest marks as won in the game whose file is unchanged since.\n";
}

// Splits at the first dash. Without one, the comma expression copies the low end to the high end,
// so "7" means 7 to 7. "-5" fails because the part before the dash is empty, and "3-5-9" fails
// because "5-9" is not a number. The outputs may be written even when the answer is false.
bool VerifyOptions::ParseLevelRange(const std::string& v, int* lo, int* hi) {
  const size_t dash = v.find('-');
  const bool ok = dash == std::string::npos ? ToInt(v, lo) && (*hi = *lo, true)
                                            : ToInt(v.substr(0, dash), lo) && ToInt(v.substr(dash + 1), hi);
  return ok && *lo >= 1 && *hi >= *lo;
}

std::string VerifyOptions::StagePath(const std::string& resources, int level, int stage) {
  return stage == 0 ? resources + "/Wexo/Level/Easy/data_" + std::to_string(level) + ".txt"
                    : resources + "/Wexo/Level/Difficult/" + std::to_string(level) + "_data_super.txt";
}

// Leaves both outputs untouched when the name does not match; Parse relies on this to keep the
// level and stage it put into the job beforehand.
bool VerifyOptions::StageOfName(const std::string& path, int* level, int* stage) {
  std::string name = std::filesystem::path(path).filename().string();
  int n = 0;
  const std::string easy = "data_", hard = "_data_super.txt";
  // The length test leaves room for at least one character between prefix and ending.
  // "data_12.txt" has 11 characters, so 11 - 5 - 4 = 2 of them, "12", go to ToInt. "data_0.txt" is
  // refused by the n >= 1 test.
  if (name.size() > easy.size() + 4 && name.compare(0, easy.size(), easy) == 0 &&
      name.compare(name.size() - 4, 4, ".txt") == 0 &&
      ToInt(name.substr(easy.size(), name.size() - easy.size() - 4), &n) && n >= 1) {
    *level = n;
    *stage = 0;
    return true;
  }
  if (name.size() > hard.size() && name.compare(name.size() - hard.size(), hard.size(), hard) == 0 &&
      ToInt(name.substr(0, name.size() - hard.size()), &n) && n >= 1) {
    *level = n;
    *stage = 1;
    return true;
  }
  return false;
}

std::optional<VerifyOptions> VerifyOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  VerifyOptions o;
#ifdef SCREWFALL_SOURCE_RESOURCES
  // Set before the loop, so that --resources can still replace it.
  o.resources = SCREWFALL_SOURCE_RESOURCES;
#endif
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` past the value so the loop does not read it as an option. `a` still refers to the
    // option itself, which is why messages built after this call name the option and not its
    // value. The value is taken whatever it looks like, even if it starts with a dash.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--fresh") {
      o.fresh = true;
    } else if (a == "--reuse") {
      o.fresh = false;
    } else if (a == "--pending") {
      o.pending = true;
    } else if (a == "--fail-fast") {
      o.limits.failFast = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--levels") {
      if (!value(&v)) return std::nullopt;
      int lo = 0, hi = 0;
      if (!ParseLevelRange(v, &lo, &hi)) {
        *error = "--levels wants A-B with 1 <= A <= B, got '" + v + "'";
        return std::nullopt;
      }
      o.firstLevel = lo;
      o.lastLevel = hi;
    } else if (a == "--stage") {
      if (!value(&v)) return std::nullopt;
      if (v == "easy") o.easy = true, o.difficult = false;
      else if (v == "difficult") o.easy = false, o.difficult = true;
      else if (v == "both") o.easy = o.difficult = true;
      else {
        *error = "--stage wants easy, difficult or both, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--sample" || a == "-j" || a == "--jobs" || a == "--max-moves" || a == "--file-level" ||
               a == "--file-stage") {
      if (!value(&v)) return std::nullopt;
      int n = 0;
      // The lower bound is 0 for --file-stage and 1 for the others. The 0 that stands for "every
      // stage" or "one worker per core" therefore comes only from leaving --sample or -j out.
      if (!ToInt(v, &n) || n < (a == "--file-stage" ? 0 : 1) || (a == "--file-stage" && n > 1)) {
        *error = a + " wants a " + (a == "--file-stage" ? "stage 0 or 1" : "whole number of at least 1") +
                 ", got '" + v + "'";
        return std::nullopt;
      }
      if (a == "--sample") o.sample = n;
      else if (a == "--max-moves") o.limits.maxMoves = n;
      else if (a == "--file-level") o.fileLevel = n;
      else if (a == "--file-stage") o.fileStage = n;
      else o.jobs = n;
    } else if (a == "--stage-timeout" || a == "--solver-budget" || a == "--solver-weight") {
      if (!value(&v)) return std::nullopt;
      double d = 0;
      if (!ToDouble(v, &d) || d <= 0) {
        *error = a + " wants a positive number, got '" + v + "'";
        return std::nullopt;
      }
      // A weight below 1 is raised to 1, and the budget loses its fraction: 2500.7 becomes 2500
      // states.
      if (a == "--stage-timeout") o.limits.stageTimeout = d;
      else if (a == "--solver-weight") o.limits.solverWeight = std::max(1.0, d);
      else o.limits.solverBudget = static_cast<int64_t>(d);
    } else if (a == "--levels-from") {
      if (!value(&v)) return std::nullopt;
      std::string problem;
      std::optional<std::map<int, int>> list = levelgen::StageList::Read(v, 1400, &problem);
      if (!list) {
        *error = "--levels-from: " + problem;
        return std::nullopt;
      }
      // The map hands out its keys in ascending order, and the binary search in Jobs needs them
      // sorted.
      for (const auto& entry : *list) o.onlyLevels.push_back(entry.first);
      // An empty list must be an error here, because an empty onlyLevels means no filter and would
      // select the whole range.
      if (o.onlyLevels.empty()) {
        *error = "--levels-from: " + v + " lists no level";
        return std::nullopt;
      }
    } else if (a == "--failures") {
      if (!value(&o.failuresFile)) return std::nullopt;
    } else if (a == "--binary") {
      if (!value(&o.binary)) return std::nullopt;
    } else if (a == "--resources") {
      if (!value(&o.resources)) return std::nullopt;
    } else if (a == "--manifest") {
      if (!value(&o.manifest)) return std::nullopt;
    } else if (a == "--file") {
      if (!value(&v)) return std::nullopt;
      // The job takes the --file-level and --file-stage seen so far, then a matching file name
      // overrides them. With "--file-level 5 --file a.txt --file data_9.txt", a.txt is played as
      // level 5 and data_9.txt as level 9. The plan and openedFirst stay empty.
      StageJob job{o.fileLevel, o.fileStage, v, {}, {}};
      StageOfName(v, &job.level, &job.stage);
      o.files.push_back(job);
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (!o.help && o.binary.empty()) {
    *error = "no game binary: give --binary PATH";
    return std::nullopt;
  }
  // Runs before the test for 0, so tracing wins over both -j and the per-core default.
  if (o.trace) o.jobs = 1;
  // hardware_concurrency may return 0 when the count is not known; the max keeps at least one
  // worker.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return o;
}

std::vector<StageJob> VerifyOptions::Jobs() const {
  std::vector<StageJob> all;
  // Single files replace the range entirely: --levels, --stage and --levels-from then have no
  // effect, while --sample still applies below.
  if (!files.empty()) {
    all = files;
  } else {
    for (int level = firstLevel; level <= lastLevel; ++level) {
      if (!onlyLevels.empty() && !std::binary_search(onlyLevels.begin(), onlyLevels.end(), level)) continue;
      // The game opens the level at its number (the last catalogue level past it) and so builds that easy file first.
      const std::string first = StagePath(resources, std::min(level, StageVerifier::kLastCatalogueLevel), 0);
      if (easy) all.push_back({level, 0, StagePath(resources, level, 0), {}, first});
      if (difficult) all.push_back({level, 1, StagePath(resources, level, 1), {}, first});
    }
  }
  if (sample <= 0 || static_cast<size_t>(sample) >= all.size()) return all;
  // Evenly spread, first and last included, so a sample covers the whole range.
  std::vector<StageJob> picked;
  size_t n = static_cast<size_t>(sample);
  for (size_t i = 0; i < n; ++i) {
    // With 10 stages and a sample of 4 the steps are i * 9 / 3, giving 0, 3, 6 and 9. A sample of
    // 1 takes the first stage and avoids dividing by zero.
    size_t at = n == 1 ? 0 : i * (all.size() - 1) / (n - 1);
    // The positions differ, since the sample is smaller than the list, but the same file may have
    // been given twice in a row; it is then picked once and the result is shorter than the sample.
    if (picked.empty() || picked.back().path != all[at].path) picked.push_back(all[at]);
  }
  return picked;
}

}  // namespace levelverify
