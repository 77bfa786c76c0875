#pragma once
// KillLoop: starts the game on one save folder, plays and wins stages through the automation protocol (the
// verifier's planner, seeded with the shipped plans), kills the game with SIGKILL at a random moment, and reads
// the store the game left behind: it must always open and read cleanly, and the level and the wallet must never
// be lower than what an earlier round saw stored or the game reported as won. Then the next round starts on the
// same folder.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/levelgen/stage_move.h"

namespace killloop {

struct KillLoopOptions {
  /// The screwfall executable.
  std::string binary;
  uint64_t seed = 1;
  int rounds = 50;
  /// The kill comes at a uniformly random moment this long at most after the game was started, milliseconds.
  int maxKillMs = 6000;
  /// Level the rounds start from (the first start saves it as the player's level).
  int startLevel = 3;
  /// Save folder; empty: a fresh temporary folder, removed after a clean run.
  std::string dataDir;
  /// Resource root (stage files) and the manifest with each stage's stored plan.
  std::string resources;
  std::string manifest;
  /// The games' standard error, appended round after round; empty: a file in the data folder.
  std::string logFile;
  /// Progress line every this many rounds (0: none).
  int progressEvery = 10;
};

struct KillLoopResult {
  bool passed = false;
  int rounds = 0;
  /// Kills that landed while a command was being answered, and stage wins over all rounds.
  int killsMidCommand = 0;
  int stagesWon = 0;
  /// Stages the planner did not win (the next level was opened instead), with the first few reasons.
  int stagesNotWon = 0;
  std::vector<std::string> notWon;
  /// The level stored at the end.
  int finalLevel = 0;
  std::string reason;
};

class KillLoop {
 public:
  explicit KillLoop(KillLoopOptions options);
  KillLoopResult Run(std::ostream& progress);

  /// What a round reads from the store after the kill.
  struct Stored {
    bool present = false;
    int level = 0;
    std::map<int, int> wallet;
  };
  /// Reads the store in `dataDir` as the game would at its next start; false with `why` when it does not open or
  /// the save record does not read cleanly.
  static bool ReadStore(const std::string& dataDir, Stored* out, std::string* why);

 private:
  KillLoopOptions m_options;
  std::mt19937_64 m_rng;
  std::map<std::pair<int, int>, std::vector<levelgen::StageMove>> m_plans;
};

}  // namespace killloop
