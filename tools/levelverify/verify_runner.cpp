/*
 * Runs a whole verification from the command line to the exit code. Main gets the jobs from
 * VerifyOptions, attaches the manifest's plans, drops stages already won when asked, and hands the
 * rest to Play, whose results feed the summary, the failures file and the manifest. Play shares
 * the jobs among worker threads through one atomic counter; each worker has its own game session
 * and save folder. The manifest links one run to the next: MarkManifest stores a stamp of the
 * files behind a win, and WonInGame later compares it with the files on disk.
 */
#include "tools/levelverify/verify_runner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/json/json.h"
#include "tools/levelgen/board_catalogue.h"

namespace levelverify {
namespace {

std::string Fixed(double v, int digits) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

std::string StageName(const StageJob& j) {
  return "level " + std::to_string(j.level) + (j.stage ? " difficult" : " easy");
}

// Redraws the same line by starting with a carriage return, and leaves the line open; Play ends it
// after the last stage. 3 of 8 stages fill 3 * 40 / 8 = 15 of the 40 places, and a total of 0
// shows a full bar instead of dividing by zero. `done` must not exceed `total`, or the count of
// dots would go negative.
void DrawBar(std::ostream& out, size_t done, size_t total, size_t failed) {
  constexpr int kWidth = 40;
  int filled = total ? static_cast<int>(done * kWidth / total) : kWidth;
  out << "\r[" << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(kWidth - filled), '.')
      << "] " << done << "/" << total;
  if (failed) out << "  " << failed << " failed";
  out << std::flush;
}

}  // namespace

std::vector<StageResult> VerifyRunner::Play(const VerifyOptions& options, const std::vector<StageJob>& jobs,
                                            std::ostream* progress) {
  // Sized up front so that each worker writes to its own elements without a lock, and results[i]
  // belongs to jobs[i] whatever order the stages finish in.
  std::vector<StageResult> results(jobs.size());
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::atomic<size_t> failed{0};
  std::mutex barMutex;
  // No more workers than stages, and at least one even for an empty list. Main repeats this
  // formula for the summary, so the two must change together.
  int workers = std::max(1, std::min<int>(options.jobs, static_cast<int>(jobs.size())));
  // The model must see the boards the game builds: the game's own board templates replace the built-in wood.
  std::string templates = options.resources + "/Wexo/BoardTemplates";
  // Done before the worker threads start, so they all plan with the same boards. A missing folder
  // is passed over and the built-in shapes stay.
  if (!options.resources.empty() && std::filesystem::is_directory(templates)) {
    for (const std::string& kind : levelgen::BoardCatalogue::LoadTemplates(templates))
      if (progress) *progress << "levelverify: board template " << kind << " unusable; using the built-in shape\n";
  }
  if (progress) DrawBar(*progress, 0, jobs.size(), 0);
  // Painting the game's pictures is most of a game's start-up; the first game of the run keeps them for the
  // others (pictures never change a rule, and the folder lives only as long as this run).
  std::string artTmpl = (std::filesystem::temp_directory_path() / "levelverify-art-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so artTmpl holds the real folder name once
  // the call has succeeded. On failure the cache path is empty.
  const std::string artCache = mkdtemp(artTmpl.data()) ? artTmpl : std::string();

  // Body of one worker thread. The counters, the mutex, the jobs and the results are captured by
  // reference and shared; the session, the verifier and the save folder belong to the thread.
  auto work = [&](int worker) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "levelverify-XXXXXX").string();
    std::string dataDir = mkdtemp(tmpl.data()) ? tmpl : std::string();
    GameSessionOptions so;
    so.binary = options.binary;
    // The shared temp folder only fills the option when no save folder could be made; no stage is
    // played in that case. The cleaning steps below use dataDir, so they do not touch the shared
    // folder.
    so.dataDir = dataDir.empty() ? std::filesystem::temp_directory_path().string() : dataDir;
    so.resources = options.resources;
    so.artCache = artCache;
    GameSession session(so);
    StageVerifier verifier(session, options.limits);
    if (options.trace) verifier.trace = progress;
    (void)worker;
    for (;;) {
      // Hands every index to exactly one worker, so a quick worker simply takes more stages. A
      // worker that draws an index past the end is finished.
      size_t i = next.fetch_add(1);
      if (i >= jobs.size()) break;
      if (dataDir.empty()) {
        results[i].job = jobs[i];
        results[i].reason = "cannot make a save folder for the game";
      } else {
        // A new game starts on the saved level before it loads the stage, and what that level left in the pools
        // shapes the physics of the stage: each stage starts from an empty save so its verdict is its own.
        if (options.fresh) {
          // Empties the folder but keeps the folder itself, whose path the session was given. Stop
          // at the end of the previous turn comes first, so no game process from that stage is
          // still using these files.
          std::error_code ec;
          for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
            std::filesystem::remove_all(entry.path(), ec);
        }
        results[i] = verifier.Run(jobs[i]);
      }
      // The process is kept after a failure too: every stage opens a fresh game scene, and a game that hung or
      // died was already stopped by the session and is started again for the next stage. With `fresh`, every
      // stage gets a new process (see VerifyOptions::fresh).
      if (options.fresh) session.Stop();
      size_t d = done.fetch_add(1) + 1;
      size_t f = failed.load() + (results[i].passed ? 0 : 1);
      // The shared counter serves only the bar; Summary and the exit code count from the results
      // themselves.
      if (!results[i].passed) failed.fetch_add(1);
      if (progress) {
        std::lock_guard<std::mutex> lock(barMutex);
        DrawBar(*progress, d, jobs.size(), f);
      }
    }
    // With --reuse this is where the worker's process ends. It has to come before the save folder
    // is removed.
    session.Stop();
    if (!dataDir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dataDir, ec);
    }
  };
  std::vector<std::thread> pool;
  for (int w = 0; w < workers; ++w) pool.emplace_back(work, w);
  // Joining here keeps the locals that the threads refer to alive until the last one is done, and
  // makes the results complete before they are returned.
  for (std::thread& t : pool) t.join();
  // Waits for the join because the picture cache is shared by the games of all workers.
  if (!artCache.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(artCache, ec);
  }
  if (progress) *progress << "\n";
  return results;
}

// `wallSeconds` is the elapsed time of the run, while `busy` adds up the time of every stage, so
// with several workers `busy` can be several times larger. Stages per second uses the first, the
// averages per stage the second.
std::string VerifyRunner::Summary(const std::vector<StageResult>& results, double wallSeconds, int workers) {
  size_t passed = 0;
  double game = 0, slowest = 0, busy = 0, waited = 0, starting = 0, planning = 0;
  size_t moves = 0, fallback = 0, offCentre = 0, offCentreStages = 0;
  const StageResult* slow = nullptr;
  for (const StageResult& r : results) {
    passed += r.passed;
    game += r.gameSeconds;
    busy += r.wallSeconds;
    waited += r.gameWaitSeconds;
    starting += r.startSeconds;
    planning += r.planSeconds;
    moves += r.moves.size();
    fallback += static_cast<size_t>(r.fallbackMoves);
    offCentre += static_cast<size_t>(r.offCentreTaps);
    offCentreStages += r.offCentreTaps > 0;
    // The strict comparison keeps the first of equally slow stages. `slow` stays null when no
    // stage took any time, and the "slowest" part is then left out.
    if (r.wallSeconds > slowest) {
      slowest = r.wallSeconds;
      slow = &r;
    }
  }
  std::ostringstream s;
  s << "verified " << results.size() << " stages: " << passed << " passed, " << results.size() - passed
    << " failed\n";
  s << "moves played " << moves << " (" << fallback << " not from a plan that clears the live picture), game time "
    << Fixed(game, 1) << " s\n";
  s << "wall " << Fixed(wallSeconds, 2) << " s on " << workers << " workers, "
    << Fixed(wallSeconds > 0 ? static_cast<double>(results.size()) / wallSeconds : 0, 2) << " stages/s";
  if (slow) s << ", slowest " << StageName(slow->job) << " " << Fixed(slowest, 2) << " s";
  s << "\n";
  // Where the workers' time went, per stage on average: what to make faster first.
  if (!results.empty()) {
    // Starting time is already part of the waiting time, so it is shown but not subtracted again.
    // A stage of 10 s with 6 s waiting, 2 s of that starting, and 3 s planning leaves 1 s for the
    // rest.
    const double n = static_cast<double>(results.size());
    s << "per stage " << Fixed(busy / n, 3) << " s: waiting for the game " << Fixed(waited / n, 3)
      << " s (starting it and opening the game scene " << Fixed(starting / n, 3) << " s), planning "
      << Fixed(planning / n, 3) << " s, the rest " << Fixed((busy - waited - planning) / n, 3) << " s\n";
  }
  if (offCentre) {
    s << "note: " << offCentre << " taps in " << offCentreStages
      << " stages only worked off the centre of the screw or hole (something over it takes the tap):";
    int listed = 0;
    // `listed` goes up only for stages with such taps, because the first test cuts the second one
    // short. At most 8 names are printed, and the dots follow when there are more.
    for (const StageResult& r : results)
      if (r.offCentreTaps > 0 && listed++ < 8) s << " " << StageName(r.job);
    if (offCentreStages > 8) s << " ...";
    s << "\n";
  }
  for (const StageResult& r : results)
    if (!r.passed) s << "FAIL " << r.job.path << " (" << StageName(r.job) << "): " << r.reason << "\n";
  return s.str();
}

namespace {

// Calls `visit` with (level, stage) and the entry for every well-formed stage entry of a manifest; a manifest that
// is missing or does not read visits nothing (callers then have no plans and no verdicts to go by).
template <class Visit>
void ForEachManifestStage(const std::string& path, Visit visit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text.str(), path);
  if (!parsed.Ok() || !parsed.Value().is_object() || !parsed.Value().contains("stages") ||
      !parsed.Value()["stages"].is_array())
    return;
  // Malformed entries are skipped one by one without giving up the rest. A stage string other than
  // "difficult" counts as easy, and an entry that repeats a level and stage is visited again, so
  // in the maps built by the callers the last one wins.
  for (const engine::Json& e : parsed.Value()["stages"])
    if (e.is_object() && e.contains("level") && e["level"].is_number_integer() && e.contains("stage") &&
        e["stage"].is_string())
      visit(std::pair<int, int>{e["level"].get<int>(), e["stage"].get<std::string>() == "difficult" ? 1 : 0}, e);
}

}  // namespace

// Maps level and stage to the manifest's move list. The early returns leave only the lambda, so
// one unreadable move costs that stage its plan and no other. An empty list is stored as an empty
// plan, which a job treats like having none.
std::map<std::pair<int, int>, std::vector<levelgen::StageMove>> VerifyRunner::ReadPlans(const std::string& path) {
  std::map<std::pair<int, int>, std::vector<levelgen::StageMove>> plans;
  ForEachManifestStage(path, [&](std::pair<int, int> key, const engine::Json& e) {
    if (!e.contains("moves") || !e["moves"].is_array()) return;
    std::vector<levelgen::StageMove> moves;
    for (const engine::Json& m : e["moves"]) {
      std::optional<levelgen::StageMove> move =
          m.is_string() ? levelgen::StageMove::Parse(m.get<std::string>()) : std::nullopt;
      // A list that does not read is no plan at all: the solver makes one.
      if (!move) return;
      moves.push_back(*move);
    }
    plans[key] = moves;
  });
  return plans;
}

// Stamps a file by its content, not its date, as 16 hex digits. An unreadable file gives an empty
// string, whereas a file with no bytes still gives a stamp. Stamps are kept in manifests, so
// changing the computation makes the stored ones stop matching and --pending plays those stages
// again.
std::string VerifyRunner::FileStamp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  // FNV-1a: enough to tell a changed file from the one that was played.
  uint64_t h = 1469598103934665603ull;
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits. The
  // multiplication is meant to wrap at 64 bits.
  for (unsigned char c : text.str()) h = (h ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// Gives "own" or "own+first". An easy stage that is itself the file opened first has a single
// stamp; a difficult one carries its level's easy file too, so editing that easy file makes both
// stages pending again.
std::string VerifyRunner::JobStamp(const StageJob& job) {
  std::string stamp = FileStamp(job.path);
  if (stamp.empty() || job.openedFirst.empty() || job.openedFirst == job.path) return stamp;
  const std::string first = FileStamp(job.openedFirst);
  return first.empty() ? stamp : stamp + "+" + first;
}

// A stage counts as won only if its manifest entry says "game" and the stored stamp equals the one
// computed now. Files are read only for jobs that have such an entry, since the lookup comes
// before JobStamp.
std::set<std::pair<int, int>> VerifyRunner::WonInGame(const std::string& path,
                                                      const std::vector<StageJob>& jobs) {
  std::map<std::pair<int, int>, std::string> stamps;
  ForEachManifestStage(path, [&](std::pair<int, int> key, const engine::Json& e) {
    if (e.value("verified", std::string()) == "game" && e.contains("verifiedFile") && e["verifiedFile"].is_string())
      stamps[key] = e["verifiedFile"].get<std::string>();
  });
  std::set<std::pair<int, int>> won;
  for (const StageJob& j : jobs)
    if (auto it = stamps.find({j.level, j.stage}); it != stamps.end() && it->second == JobStamp(j))
      won.insert(it->first);
  return won;
}

// Records the outcome in entries that already exist: results without an entry are not added, and
// entries that were not played keep their earlier verdict, so a sampled or pending run updates
// just its part. `error` is set whenever the answer is false.
bool VerifyRunner::MarkManifest(const std::string& path, const std::vector<StageResult>& results,
                                std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the manifest '" + path + "'";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text.str(), path);
  if (!parsed.Ok() || !parsed.Value().is_object() || !parsed.Value().contains("stages") ||
      !parsed.Value()["stages"].is_array()) {
    *error = "the manifest '" + path + "' is not a JSON object with a \"stages\" list; left as it was";
    return false;
  }
  // Works on a copy of the whole document, so fields this code does not know are written back as
  // well.
  engine::Json root = parsed.Value();
  std::map<std::pair<int, int>, const StageResult*> byStage;
  for (const StageResult& r : results) byStage[{r.job.level, r.job.stage}] = &r;
  for (engine::Json& e : root["stages"]) {
    if (!e.is_object() || !e.contains("level") || !e["level"].is_number_integer() || !e.contains("stage") ||
        !e["stage"].is_string())
      continue;
    // Must turn the stage name into 0 or 1 the same way as ForEachManifestStage, or verdicts would
    // land on different stages than the plans came from.
    auto it = byStage.find({e["level"].get<int>(), e["stage"].get<std::string>() == "difficult" ? 1 : 0});
    if (it == byStage.end()) continue;
    const StageResult& r = *it->second;
    engine::Json played = engine::Json::array();
    for (const levelgen::StageMove& m : r.moves) played.push_back(m.ToText());
    // Each branch erases the fields of the other, so an entry does not show a win and a failure
    // together. Dropping verifiedFile on a failure also makes --pending pick the stage again. The
    // generator's own "moves" list is left alone.
    if (r.passed) {
      e["verified"] = "game";
      e["verifiedFile"] = JobStamp(r.job);
      e["verifiedMoves"] = played;
      e.erase("verifyFailure");
    } else {
      e["verified"] = "failed";
      e["verifyFailure"] = r.reason;
      e.erase("verifiedMoves");
      e.erase("verifiedFile");
    }
  }
  // Written next to the old one and moved over it, so a crash never leaves half a manifest.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << engine::JsonDump(root, 1) << "\n";
    if (!out) {
      *error = "cannot write '" + tmp + "'";
      return false;
    }
  }
  std::error_code ec;
  // The temporary file sits in the same folder, and so on the same file system, which a rename
  // needs. If the rename fails, the old manifest is still in place.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    *error = "cannot replace '" + path + "': " + ec.message();
    return false;
  }
  return true;
}

// Returns 2 when nothing could be started (bad options, no usable binary, no stage selected), 1
// when a stage failed or an outcome could not be written, and 0 otherwise, which includes --help
// and a run with nothing pending.
int VerifyRunner::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<VerifyOptions> options = VerifyOptions::Parse(args, &error);
  if (!options) {
    err << "levelverify: " << error << "\n" << VerifyOptions::Usage();
    return 2;
  }
  if (options->help) {
    out << VerifyOptions::Usage();
    return 0;
  }
  // Checked once up front, so a wrong path ends the run with one message instead of failing at
  // every stage. The path is used as given; the PATH variable is not searched.
  if (access(options->binary.c_str(), X_OK) != 0) {
    err << "levelverify: the game binary '" << options->binary << "' is not an executable file\n";
    return 2;
  }
  std::vector<StageJob> jobs = options->Jobs();
  if (jobs.empty()) {
    err << "levelverify: no stages selected\n";
    return 2;
  }
  // Shipped stages start from the generator's solution; single files named like stages do not (they may be
  // hand-edited copies).
  if (options->files.empty()) {
    // Jobs without an entry keep their empty plan, and the solver then makes the first one.
    auto plans = ReadPlans(options->PlanManifest());
    for (StageJob& j : jobs)
      if (auto it = plans.find({j.level, j.stage}); it != plans.end()) j.plan = it->second;
  }
  if (options->pending) {
    // Reads the default manifest when --manifest is not given, so --pending works without it,
    // though such a run does not record its own outcome.
    std::set<std::pair<int, int>> won = WonInGame(options->PlanManifest(), jobs);
    std::erase_if(jobs, [&](const StageJob& j) { return won.count({j.level, j.stage}) > 0; });
    err << "levelverify: " << won.size() << " stage(s) already won in the game as they are; " << jobs.size()
        << " to play\n";
    if (jobs.empty()) {
      out << "verified 0 stages: nothing pending\n";
      // Opening with trunc empties a list left by an earlier run, so that its stages are not taken
      // for failures of this one.
      if (!options->failuresFile.empty()) std::ofstream(options->failuresFile, std::ios::trunc);
      return 0;
    }
  }
  auto start = std::chrono::steady_clock::now();
  std::vector<StageResult> results = Play(*options, jobs, &err);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int workers = std::max(1, std::min<int>(options->jobs, static_cast<int>(jobs.size())));
  out << Summary(results, wall, workers);
  bool allPassed = true;
  for (const StageResult& r : results) allPassed = allPassed && r.passed;
  if (!options->failuresFile.empty()) {
    // Opened even when every stage passed, which leaves an empty list. If it cannot be written,
    // Main returns before the manifest is marked.
    std::ofstream failures(options->failuresFile, std::ios::trunc);
    for (const StageResult& r : results)
      if (!r.passed) failures << r.job.level << (r.job.stage ? " difficult" : " easy") << "\n";
    if (!failures) {
      err << "levelverify: cannot write " << options->failuresFile << "\n";
      return 1;
    }
  }
  // Only a manifest named with --manifest is written to; the default one is just read.
  if (!options->manifest.empty() && !MarkManifest(options->manifest, results, &error)) {
    err << "levelverify: " << error << "\n";
    return 1;
  }
  return allPassed ? 0 : 1;
}

}  // namespace levelverify
