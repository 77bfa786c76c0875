#pragma once
// LivePlanner: picks the next move from the live model. The rest of the current plan is replayed on the live
// model first: when it still clears every board from the live state, its next move is taken (a new search would
// only find another plan as good). Otherwise the solver plans afresh from the live state; when it finds none, the
// rest of the previous plan is used if its next move is still legal; then a greedy pick among the legal moves (one that drops a board, else one that frees a pinning hole; never one that gains nothing). Moves the game has refused
// in the current picture are never offered again.

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/stage_model.h"
#include "tools/levelgen/stage_move.h"
#include "tools/levelgen/stage_solver.h"

namespace levelverify {

struct PlanChoice {
  levelgen::StageMove move;
  /// "plan" (the current plan still works from here), "solver" (a new plan), "previous plan" or "greedy".
  std::string source;
  /// Moves the solver's plan has from here (0 when it gave none).
  int planLength = 0;
};

class LivePlanner {
 public:
  /// States the solver may expand per re-plan.
  int64_t budget = 20000;
  /// Weight of the search (see SolverOptions::weight).
  double weight = 1.0;
  /// Give up as soon as the solver finds no plan from the live picture, instead of trying the previous plan or a
  /// greedy move. A stage won this way is won the same way without it (the moves are the same up to that point).
  bool failFast = false;

  /// The next move, or nullopt with `why` when the live model has no legal move left.
  /// `movesLeft` bounds the plan (a move bomb's count, 0: none); `refused` are moves to avoid.
  std::optional<PlanChoice> Next(const levelgen::StageModel& model, int movesLeft,
                                 const std::vector<levelgen::StageMove>& refused, std::string* why);
  /// Forgets the previous plan (a new stage).
  void Reset() { m_plan.clear(); }
  /// Starts from a plan made elsewhere (the stage file's own solution).
  void Seed(std::vector<levelgen::StageMove> plan) { m_plan = std::move(plan); }

 private:
  std::vector<levelgen::StageMove> m_plan;
};

}  // namespace levelverify
