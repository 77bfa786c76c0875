/*
 * Drives a live game session with weighted random commands and turns the first bad outcome into a
 * report. Run opens the session, calls Act until one fails or the requested count is reached, then
 * stops the game and, after a good run, also requires exit status 0. Act draws a command,
 * describes it for the report, tallies it and hands it to Send, which needs the session pointer
 * that Run sets. State found in the answers to play, load_file and state commands goes to
 * LearnState, whose points aim later taps.
 */
#include "tools/monkey/monkey.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace monkey {
namespace {

namespace fs = std::filesystem;

// The screen in logical pixels, and a box around the board in world units (a little past the framed stage).
constexpr double kScreenW = 540, kScreenH = 960;
// Half-extents around the origin: an unaimed tap falls between -5 and 5 in x and between -10 and
// 10 in y.
constexpr double kWorldX = 5, kWorldY = 10;
// The level numbers the monkey opens: every shipped level, and numbers past them (played from earlier files).
constexpr int kLastShippedLevel = 1400, kLastAskedLevel = 2000;

std::string TailOf(const std::string& path, size_t lines) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string l; std::getline(in, l);) all.push_back(l);
  std::ostringstream s;
  // The sizes are compared before subtracting because size_t would wrap for a short file. With 30
  // lines and a limit of 25 the loop starts at index 5; with 10 lines it starts at 0.
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) s << "    " << all[i] << '\n';
  return s.str();
}

}  // namespace

// The generator is seeded from m_options, not from the moved-from parameter; this relies on
// m_options being declared before m_rng.
Monkey::Monkey(MonkeyOptions options) : m_options(std::move(options)), m_rng(m_options.seed) {
  // Shipped stage files by number, so the choice does not depend on the order a folder lists them in.
  for (int n = 1; n <= kLastShippedLevel; ++n) {
    fs::path easy = fs::path(m_options.resources) / "Wexo/Level/Easy" / ("data_" + std::to_string(n) + ".txt");
    fs::path hard =
        fs::path(m_options.resources) / "Wexo/Level/Difficult" / (std::to_string(n) + "_data_super.txt");
    // Missing files are skipped, so the list depends on the resource folder. Its length enters the
    // random picks, so repeating a seed's run needs the same set of files.
    if (fs::exists(easy)) m_levelFiles.push_back(easy.string());
    if (fs::exists(hard)) m_levelFiles.push_back(hard.string());
  }
}

// Kinds stay in the order they were first seen, which is also the order the summary prints them
// in.
void Monkey::Count(const std::string& kind) {
  for (auto& [k, n] : m_counts)
    if (k == kind) {
      ++n;
      return;
    }
  m_counts.emplace_back(kind, 1);
}

bool Monkey::Send(const engine::Json& cmd, engine::Json* answer, std::string* why, bool mayRefuse) {
  // Written before sending, so a command that brings the game down is still the last line of the
  // trace.
  if (m_trace) *m_trace << engine::JsonDump(cmd) << '\n';
  std::string error;
  *answer = m_session->Send(cmd, &error);
  // A null answer fails even when mayRefuse is set; that flag only lets through an answer whose
  // "ok" is false or absent.
  if (answer->is_null()) {
    *why = error + (m_session->lastExit().empty() ? "" : " (" + m_session->lastExit() + ")");
    return false;
  }
  if (!answer->value("ok", false) && !mayRefuse) {
    *why = "the game refused it: " + answer->value("error", std::string("(no reason given)"));
    return false;
  }
  return true;
}

void Monkey::LearnState(const engine::Json& state) {
  if (!state.is_object()) return;
  m_scene = state.value("scene", std::string());
  // Cleared before the lists are read, so a state without holes or screws leaves no stale targets.
  // A state that is not an object returns earlier and keeps the old ones.
  m_targets.clear();
  for (const char* list : {"holes", "screws"}) {
    if (!state.contains(list) || !state[list].is_array()) continue;
    for (const engine::Json& item : state[list]) {
      if (!item.contains("position") || !item["position"].is_array() || item["position"].size() < 2) continue;
      m_targets.emplace_back(item["position"][0].get<double>(), item["position"][1].get<double>());
    }
  }
}

// One roll from 0 to 99 is tested against rising limits, so each share is the gap between
// neighbours: a roll of 40 passes 22 and 32 and lands in the press branch, 18 in 100. Adding,
// removing or reordering any draw changes everything a seed plays afterwards.
bool Monkey::Act(long long index, std::string* what, std::string* why) {
  (void)index;
  engine::Json a;
  const int roll = Below(100);
  if (roll < 22) {  // a tap on the board, mostly on a hole or a screw
    double x, y;
    if (!m_targets.empty() && Below(10) < 7) {
      const auto& t = m_targets[static_cast<size_t>(Below(static_cast<int>(m_targets.size())))];
      x = t.first + Uniform(-0.1, 0.1);
      y = t.second + Uniform(-0.1, 0.1);
    } else {
      x = Uniform(-kWorldX, kWorldX);
      y = Uniform(-kWorldY, kWorldY);
    }
    engine::Json cmd = {{"cmd", "tap"}, {"x", x}, {"y", y}};
    *what = engine::JsonDump(cmd);
    Count("tap");
    // A scene without a camera (the loading screen) refuses world taps; that is its documented answer.
    if (!Send(cmd, &a, why, true)) return false;
    if (!a.value("ok", false) && a.value("error", std::string()).find("no camera") == std::string::npos) {
      *why = "the game refused it: " + a.value("error", std::string());
      return false;
    }
    return true;
  }
  if (roll < 32) {
    engine::Json cmd = {{"cmd", "tap_screen"}, {"x", Uniform(0, kScreenW)}, {"y", Uniform(0, kScreenH)}};
    *what = engine::JsonDump(cmd);
    Count("tap_screen");
    return Send(cmd, &a, why);
  }
  if (roll < 50) {  // press one of the buttons on screen now
    *what = "{\"cmd\":\"buttons\"}";
    // The query is already in `what`, so if it fails the report names it and not a press that was
    // never sent.
    if (!Send({{"cmd", "buttons"}}, &a, why)) return false;
    std::vector<std::string> names;
    if (a.contains("names") && a["names"].is_array())
      for (const engine::Json& n : a["names"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    if (names.empty()) {
      Count("buttons (none)");
      return true;
    }
    engine::Json cmd = {{"cmd", "press"}, {"name", names[static_cast<size_t>(Below(static_cast<int>(names.size())))]}};
    *what = engine::JsonDump(cmd);
    Count("press");
    return Send(cmd, &a, why);
  }
  if (roll < 55) {
    // A swipe lasts 1 to 30 sixtieths of a second, at most 0.5 s.
    engine::Json cmd = {{"cmd", "swipe"},
                        {"from", {Uniform(0, kScreenW), Uniform(0, kScreenH)}},
                        {"to", {Uniform(0, kScreenW), Uniform(0, kScreenH)}},
                        {"seconds", (1 + Below(30)) / 60.0}};
    *what = engine::JsonDump(cmd);
    Count("swipe");
    return Send(cmd, &a, why);
  }
  if (roll < 58) {  // any scene the game has
    *what = "{\"cmd\":\"scenes\"}";
    if (!Send({{"cmd", "scenes"}}, &a, why)) return false;
    std::vector<std::string> names;
    if (a.contains("names") && a["names"].is_array())
      for (const engine::Json& n : a["names"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    // A screen may have no buttons, but an empty scene list counts as a failure.
    if (names.empty()) {
      *why = "the game lists no scenes";
      return false;
    }
    engine::Json cmd = {{"cmd", "scene"}, {"name", names[static_cast<size_t>(Below(static_cast<int>(names.size())))]}};
    *what = engine::JsonDump(cmd);
    Count("scene");
    return Send(cmd, &a, why);
  }
  if (roll < 62) {
    // Four in five picks stay within 1 to 1400. The rest span 1 to 2000, so about 6 in 100 go past
    // the shipped levels.
    const int level = Below(10) < 8 ? 1 + Below(kLastShippedLevel) : 1 + Below(kLastAskedLevel);
    engine::Json cmd = {{"cmd", "play"}, {"level", level}};
    *what = engine::JsonDump(cmd);
    Count("play");
    if (!Send(cmd, &a, why)) return false;
    if (a.contains("state")) LearnState(a["state"]);
    return true;
  }
  // With no level files, rolls 62 to 64 fall through to the frame step below.
  if (roll < 65 && !m_levelFiles.empty()) {
    const std::string& path = m_levelFiles[static_cast<size_t>(Below(static_cast<int>(m_levelFiles.size())))];
    engine::Json cmd = {{"cmd", "load_file"}, {"path", path}, {"stage", Below(2)}};
    if (Below(2) == 0) cmd["next"] = m_levelFiles[static_cast<size_t>(Below(static_cast<int>(m_levelFiles.size())))];
    *what = engine::JsonDump(cmd);
    Count("load_file");
    if (!Send(cmd, &a, why)) return false;
    if (a.contains("state")) LearnState(a["state"]);
    return true;
  }
  if (roll < 82) {
    engine::Json cmd = {{"cmd", "step"}, {"frames", 1 + Below(120)}};
    *what = engine::JsonDump(cmd);
    Count("step");
    return Send(cmd, &a, why);
  }
  if (roll < 86) {
    engine::Json cmd = {{"cmd", "step"}, {"seconds", Uniform(0.5, 5)}};
    *what = engine::JsonDump(cmd);
    Count("step");
    return Send(cmd, &a, why);
  }
  if (roll < 98) {
    *what = "{\"cmd\":\"state\"}";
    Count("state");
    if (!Send({{"cmd", "state"}}, &a, why)) return false;
    if (a.contains("state")) LearnState(a["state"]);
    return true;
  }
  engine::Json cmd = {{"cmd", "pixel"}, {"x", Below(static_cast<int>(kScreenW))}, {"y", Below(static_cast<int>(kScreenH))}};
  *what = engine::JsonDump(cmd);
  Count("pixel");
  return Send(cmd, &a, why);
}

MonkeyResult Monkey::Run(std::ostream& progress) {
  MonkeyResult r;
  bool ownDir = false;
  std::string dataDir = m_options.dataDir;
  if (dataDir.empty()) {
    // mkdtemp replaces the X characters in place, so the real folder name is read back from this
    // same string.
    std::string templ = (fs::temp_directory_path() / "monkey-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
      r.reason = "cannot make a temporary data folder";
      progress << "monkey: " << r.reason << '\n';
      return r;
    }
    dataDir = templ;
    ownDir = true;
  }
  levelverify::GameSessionOptions so;
  so.binary = m_options.binary;
  so.dataDir = dataDir;
  so.answerTimeoutMs = m_options.answerTimeoutMs;
  so.logFile = m_options.logFile.empty() ? (fs::path(dataDir) / "game.log").string() : m_options.logFile;
  so.extraArgs = {"--seed", std::to_string(m_options.seed)};
  // Empties a log named by the caller before the game starts, so the tail printed on failure does
  // not quote an earlier run.
  if (!m_options.logFile.empty()) std::ofstream(m_options.logFile, std::ios::trunc);
  levelverify::GameSession session(so);
  // Points at a local, as does m_trace; both are reset before Run returns.
  m_session = &session;
  std::ofstream trace;
  if (!m_options.traceFile.empty()) {
    trace.open(m_options.traceFile, std::ios::trunc);
    m_trace = &trace;
  }
  progress << "monkey: seed " << m_options.seed << ", " << m_options.actions << " actions, game " << so.binary
           << ", log " << so.logFile << '\n';

  std::string error;
  bool failed = false;
  if (!session.Start(&error)) {
    r.reason = "cannot start the game: " + error;
    failed = true;
  }
  for (long long i = 0; !failed && i < m_options.actions; ++i) {
    std::string what, why;
    r.actions = i + 1;
    if (!Act(i, &what, &why)) {
      r.failedAction = i;
      r.failedWhat = what;
      r.reason = why;
      failed = true;
      break;
    }
    if (m_options.progressEvery > 0 && (i + 1) % m_options.progressEvery == 0)
      progress << "monkey: " << (i + 1) << " actions\n" << std::flush;
  }
  if (!failed) {
    // A clean quit is part of the run: the game saves and must leave with status 0.
    engine::Json a;
    std::string why;
    // Stop does not go through Send, so the quit line is added to the trace by hand.
    if (m_trace) *m_trace << "{\"cmd\":\"quit\"}\n";
    session.Stop();
    if (session.lastExit() != "exit 0") {
      // Quit takes the index after the last action: 5000 when actions 0 to 4999 went through.
      r.failedAction = r.actions;
      r.failedWhat = "{\"cmd\":\"quit\"}";
      r.reason = "the game ended with " + session.lastExit() + " after quit";
      failed = true;
    }
  } else {
    session.Stop();
  }
  r.passed = !failed;
  r.counts = m_counts;
  std::ostringstream counts;
  for (const auto& [k, n] : m_counts) counts << ' ' << k << ' ' << n << ',';
  if (r.passed) {
    progress << "monkey: seed " << m_options.seed << ": " << r.actions << " actions clean;" << counts.str() << '\n';
  } else {
    progress << "monkey: FAILED: seed " << m_options.seed << ", action " << r.failedAction << ": " << r.failedWhat
             << "\n  " << r.reason << "\n  replay: monkey --seed " << m_options.seed << " --actions "
             << (r.failedAction + 1) << (m_options.traceFile.empty() ? "" : ", or feed " + m_options.traceFile +
                                                                                 " to screwfall --headless --automation")
             << "\n  last lines of the game's log (" << so.logFile << "):\n"
             << TailOf(so.logFile, 25);
  }
  m_session = nullptr;
  m_trace = nullptr;
  // After a failure the temporary folder stays, since the game's log is in it by default. An error
  // while removing it does not change the result.
  if (ownDir && r.passed) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  return r;
}

}  // namespace monkey
