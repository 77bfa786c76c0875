#pragma once
// Monkey: plays the real game through the automation protocol with seeded random actions — taps on the board and
// the screen, presses of whatever buttons are on screen, swipes, scene changes, level loads — and stops at the
// first failure (the game crashed, hung, or refused a command it should have taken), naming the seed and the
// action. Same seed, same actions: the game runs on its virtual clock with the same seed.

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tools/levelverify/game_session.h"

namespace monkey {

struct MonkeyOptions {
  /// The screwfall executable.
  std::string binary;
  uint64_t seed = 1;
  /// Actions to play.
  long long actions = 5000;
  /// Save folder of the game; empty: a fresh temporary folder, removed afterwards.
  std::string dataDir;
  /// The game's standard error (its log and any sanitizer report); empty: a file in the data folder.
  std::string logFile;
  /// Every command sent, one JSON line each: fed to `screwfall --headless --automation` it replays the run.
  std::string traceFile;
  /// Resource root with the shipped level files (for load_file).
  std::string resources;
  /// Longest wait for one answer before the game counts as hung, milliseconds.
  int answerTimeoutMs = 60000;
  /// Progress line every this many actions (0: none).
  long long progressEvery = 1000;
};

struct MonkeyResult {
  bool passed = false;
  /// Actions played (the failing one included).
  long long actions = 0;
  /// Index (0-based) and description of the failing action, and why it failed.
  long long failedAction = -1;
  std::string failedWhat;
  std::string reason;
  /// Counts of what was done, by kind.
  std::vector<std::pair<std::string, long long>> counts;
};

class Monkey {
 public:
  explicit Monkey(MonkeyOptions options);
  MonkeyResult Run(std::ostream& progress);

 private:
  // One command; false (with the reason) when the game is gone, late, garbled, or refused it.
  bool Send(const engine::Json& cmd, engine::Json* answer, std::string* why, bool mayRefuse = false);
  bool Act(long long index, std::string* what, std::string* why);
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(m_rng() % static_cast<uint64_t>(n)); }
  void Count(const std::string& kind);
  void LearnState(const engine::Json& state);

  MonkeyOptions m_options;
  std::mt19937_64 m_rng;
  levelverify::GameSession* m_session = nullptr;
  std::ofstream* m_trace = nullptr;
  std::vector<std::string> m_levelFiles;
  std::vector<std::pair<std::string, long long>> m_counts;
  // What the last state showed: the scene and the world points of holes and screws (taps aim at them often, so
  // play gets somewhere instead of tapping empty wood).
  std::string m_scene;
  std::vector<std::pair<double, double>> m_targets;
};

}  // namespace monkey
