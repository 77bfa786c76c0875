#pragma once
// VerifyRunner: plays a list of stages on a pool of workers, one screwfall process per worker, each fed stages
// one after another; shows a progress bar and prints the summary and every failure in stage order.

#include <iosfwd>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "tools/levelverify/stage_verifier.h"
#include "tools/levelverify/verify_options.h"

namespace levelverify {

class VerifyRunner {
 public:
  /// Every stage's result, in the order of `jobs`. `progress` (may be null) gets the bar.
  static std::vector<StageResult> Play(const VerifyOptions& options, const std::vector<StageJob>& jobs,
                                       std::ostream* progress);
  /// The summary text: counts, timings and one line per failure ("FAIL <file>: <reason>").
  static std::string Summary(const std::vector<StageResult>& results, double wallSeconds, int workers);
  /// The move lists of a manifest by (level, stage); empty when it cannot be read.
  static std::map<std::pair<int, int>, std::vector<levelgen::StageMove>> ReadPlans(const std::string& path);
  /// Marks the manifest's stage entries with the outcome; false with `error` when it cannot be read or written.
  /// The stages of `jobs` the manifest says were won in the game, whose file is still the one that was played.
  static std::set<std::pair<int, int>> WonInGame(const std::string& manifest, const std::vector<StageJob>& jobs);
  /// Short fingerprint of a file's bytes ("" when it cannot be read).
  static std::string FileStamp(const std::string& path);
  /// What a verdict on `job` was reached on: the stamp of its file, joined by that of the file the game built
  /// first when it is another one (a stage plays on what the level opened before it; changing either replays it).
  static std::string JobStamp(const StageJob& job);
  static bool MarkManifest(const std::string& path, const std::vector<StageResult>& results, std::string* error);
  /// The whole command: returns the exit code (0 all passed, 1 some failed, 2 bad options).
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace levelverify
