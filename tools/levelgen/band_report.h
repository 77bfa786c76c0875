#pragma once
// BandReport: the difficulty of the shipped levels by band of level numbers — boards, layers, free holes, locks,
// how often each bomb comes, what a move bomb and a time bomb leave over the plan, how many stages were eased —
// measured from the stage files and their manifest entries, so the curve can be checked after every content run.

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/stage_description.h"
#include "tools/levelgen/stage_model.h"

namespace levelgen {

/// What one stage asks of the player.
struct StageStats {
  int level = 1;
  /// 0 easy, 1 difficult.
  int stage = 0;
  int boards = 0;
  /// Distinct board layers.
  int layers = 0;
  /// Holes a nail can be driven into at the start (no nail, lock, ad marker or board over them).
  int freeHoles = 0;
  int locks = 0;
  bool moveBomb = false;
  bool timeBomb = false;
  bool boardBomb = false;
  /// A move bomb's count minus the plan's moves.
  std::optional<int> moveBombSlack;
  /// A time bomb's seconds minus a player's pace over the plan (DifficultyCurve::kSecondsPerPlannedMove a move).
  std::optional<int> timeBombMargin;
  /// Steps the recipe was eased (manifest).
  int eased = 0;
  /// The manifest records a win in the game.
  bool verifiedInGame = false;
};

struct BandRow {
  int from = 1;
  int to = 1;
  int stages = 0;
  double boards = 0;
  double layers = 0;
  double freeHoles = 0;
  double locks = 0;
  /// Shares of the band's stages, 0..1.
  double moveBombShare = 0;
  double timeBombShare = 0;
  double boardBombShare = 0;
  /// Means over the band's stages that have that bomb; nullopt when none has.
  std::optional<double> meanMoveBombSlack;
  std::optional<double> meanTimeBombMargin;
  int eased = 0;
  int verifiedInGame = 0;
};

class BandReport {
 public:
  /// Measures one stage from its description and model, given the plan length the manifest stores.
  static StageStats Measure(int level, int stage, const StageDescription& description, const StageModel& model,
                            int planMoves);
  /// Rows of `bandSize` levels from `from` to `to` (the last row may be shorter); empty bands are left out.
  static std::vector<BandRow> Rows(const std::vector<StageStats>& stages, int from, int to, int bandSize);
  /// The rows as a Markdown table, one line per band.
  static std::string Table(const std::vector<BandRow>& rows);
};

}  // namespace levelgen
