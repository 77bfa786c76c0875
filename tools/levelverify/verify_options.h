#pragma once
// VerifyOptions: the command line of levelverify, and the list of stage files it selects.

#include <optional>
#include <string>
#include <vector>

#include "tools/levelverify/stage_verifier.h"

namespace levelverify {

struct VerifyOptions {
  int firstLevel = 1;
  int lastLevel = 1400;
  /// Stages per level: easy, difficult or both.
  bool easy = true;
  bool difficult = true;
  /// 0: every selected stage; otherwise this many spread evenly over them.
  int sample = 0;
  /// Worker processes (0: one per core).
  int jobs = 0;
  std::string binary;
  std::string resources;
  /// Manifest whose move lists are the first plans and which gets the outcome (empty: none given).
  std::string manifest;
  /// Manifest only read for first plans when none is given (resources/levels/manifest.json).
  std::string PlanManifest() const { return manifest.empty() ? resources + "/levels/manifest.json" : manifest; }
  /// Single files to verify instead of the level range. A file named like a shipped stage ("data_N.txt",
  /// "N_data_super.txt") is that level and stage; any other takes the --file-level and --file-stage given before it.
  std::vector<StageJob> files;
  int fileLevel = 1;
  int fileStage = 0;
  /// Only these levels of the range (read from --levels-from FILE: the first word of each line); empty: all.
  std::vector<int> onlyLevels;
  /// Skip stages the manifest marks as won in the game whose file has not changed since (--pending).
  bool pending = false;
  /// Where to list the failed stages, one "LEVEL easy|difficult" per line (empty: nowhere).
  std::string failuresFile;
  VerifyLimits limits;
  /// One game process per stage (the default). The game carries state from one stage load to the next (the same
  /// file loaded after different stages starts its swing a hundredth of a degree apart, and some stages are then
  /// won or lost differently), so only fresh processes make the verdicts independent of -j and of the order.
  /// `--reuse` feeds every worker's stages to one process instead: faster, but order-dependent.
  bool fresh = true;
  /// One line per try on stderr (forces one worker so the lines stay in order).
  bool trace = false;
  bool help = false;

  /// Parses the arguments after the program name; nullopt with `error` for a bad one.
  static std::optional<VerifyOptions> Parse(const std::vector<std::string>& args, std::string* error);
  static std::string Usage();
  /// The stages to play in a fixed order (level, then easy before difficult). Missing files are listed too:
  /// they fail with a clear reason.
  std::vector<StageJob> Jobs() const;
  /// "A-B" (or "A") with 1 <= A <= B.
  static bool ParseLevelRange(const std::string& text, int* first, int* last);
  /// Path of a stage file below a resource root.
  static std::string StagePath(const std::string& resources, int level, int stage);
  /// Level and stage from a shipped stage file name; false for any other name.
  static bool StageOfName(const std::string& path, int* level, int* stage);
};

}  // namespace levelverify
