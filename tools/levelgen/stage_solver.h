#pragma once
// StageSolver: finds a move sequence that clears every board of a StageModel.
//
// Search: best-first (A*, optionally weighted) over StageState, deterministic — ties go to the deeper node and
// then to the node generated first, and nothing depends on hash order.
//
// Pruning, and why each cut keeps every solution reachable:
// 1. Transpositions. A state reached again with no fewer moves is dropped. States are compared by a canonical
//    key in which nails standing in parking holes (holes that no remaining board can reach by swinging or
//    falling, see StageModel::IsParking) are only counted, not placed: such nails touch nothing, so which
//    parking hole holds them cannot matter.
// 2. Parking targets. All empty parking holes are interchangeable, so only the first one is tried as a target.
// 3. Parking sources. Nails in parking holes are interchangeable too, so only the first one may be lifted, and
//    never into another parking hole (that move changes nothing).
// 4. Lower bound. Every hole whose nail pins a remaining board must be emptied at least once and one move empties
//    one hole, so h = StageModel::PinningHoles never over-estimates; with weight 1 the first plan found is
//    shortest. A weight above 1 trades that for speed.
// 5. Budget. The search stops after `maxExpanded` states; the result then says "gave up", which is different from
//    "unsolvable" (the whole reachable space was searched).
// Limits: the model itself is a simplification of the physics (see StageModel); a plan is a strong hint, and the
// game remains the judge.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/stage_model.h"

namespace levelgen {

struct SolverOptions {
  /// f = g + weight * h.
  double weight = 1.0;
  /// States expanded before giving up.
  int64_t maxExpanded = 200000;
  /// Plans must stay below this many moves (0: no limit); a move bomb's count.
  int maxMoves = 0;
};

enum class SolveOutcome { Solved, Unsolvable, GaveUp };

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::GaveUp;
  std::vector<StageMove> moves;
  int64_t expanded = 0;
  int64_t generated = 0;
  /// Legal first moves at the start (how many choices the player faces).
  int initialChoices = 0;

  bool Solved() const { return outcome == SolveOutcome::Solved; }
  static std::string OutcomeName(SolveOutcome o);
};

class StageSolver {
 public:
  explicit StageSolver(const StageModel& model) : m_model(model) {}

  SolveResult Solve(const SolverOptions& options = {}) const { return SolveFrom(m_model.Initial(), options); }
  /// Plans from any state (for example one read back from a live game).
  SolveResult SolveFrom(const StageState& start, const SolverOptions& options = {}) const;
  /// Plays `moves` from the initial state; the final state, or an error naming the first bad move.
  bool Replay(const std::vector<StageMove>& moves, StageState* end, std::string* error) const;
  /// Canonical key (see pruning 1).
  std::string CanonicalKey(const StageState& s) const;
  /// Moves after pruning 2 and 3, in a fixed order.
  std::vector<StageMove> CandidateMoves(const StageState& s) const;

 private:
  const StageModel& m_model;
};

}  // namespace levelgen
