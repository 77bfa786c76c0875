/*
 * Hands out one move per call and keeps the rest of the plan in m_plan for the next. Sources are
 * tried from the strongest evidence to the weakest: a replay that ends in a win, a new search, one
 * legal step of the old plan, then a one-move lookahead score. A planned move leaves m_plan as it
 * is handed out, before the game has accepted it.
 */
#include "tools/levelverify/live_planner.h"

#include <algorithm>

namespace levelverify {

using levelgen::StageMove;
using levelgen::StageState;

std::optional<PlanChoice> LivePlanner::Next(const levelgen::StageModel& model, int movesLeft,
                                            const std::vector<StageMove>& refused, std::string* why) {
  auto isRefused = [&](const StageMove& m) { return std::find(refused.begin(), refused.end(), m) != refused.end(); };
  StageState start = model.Initial();
  if (!m_plan.empty() && !isRefused(m_plan.front()) &&
      (movesLeft <= 0 || static_cast<int>(m_plan.size()) < movesLeft)) {
    // The whole remainder is replayed, since boards that came to rest elsewhere can spoil a later
    // step while the first is still legal.
    StageState s = start;
    bool works = true;
    for (const StageMove& m : m_plan) {
      std::optional<StageState> next = model.Apply(s, m);
      if (!next) {
        works = false;
        break;
      }
      s = std::move(*next);
    }
    if (works && model.Won(s)) {
      StageMove m = m_plan.front();
      // Taken before the erase, so it includes the move handed out: a plan of three reports 3 and
      // leaves two stored.
      int length = static_cast<int>(m_plan.size());
      m_plan.erase(m_plan.begin());
      return PlanChoice{m, "plan", length};
    }
  }
  levelgen::StageSolver solver(model);
  levelgen::SolverOptions options;
  options.maxExpanded = budget;
  options.weight = weight;
  options.maxMoves = movesLeft;
  levelgen::SolveResult plan = solver.SolveFrom(start, options);
  // The search is not told about `refused`, so a plan that opens with a refused move is dropped
  // whole and m_plan stays as it was.
  if (plan.Solved() && !plan.moves.empty() && !isRefused(plan.moves.front())) {
    m_plan.assign(plan.moves.begin() + 1, plan.moves.end());
    return PlanChoice{plan.moves.front(), "solver", static_cast<int>(plan.moves.size())};
  }

  if (failFast) {
    *why = plan.outcome == levelgen::SolveOutcome::Unsolvable ? "no plan from the live picture (solver: unsolvable)"
                                                             : "no plan from the live picture (solver gave up)";
    return std::nullopt;
  }
  // The previous plan, when its next move still makes sense here.
  if (!m_plan.empty()) {
    StageMove m = m_plan.front();
    if (!isRefused(m) && model.WhyIllegal(start, m).empty()) {
      m_plan.erase(m_plan.begin());
      return PlanChoice{m, "previous plan", 0};
    }
  }
  m_plan.clear();

  // Greedy: the legal move that does the most now.
  std::optional<StageMove> best;
  int bestScore = -1;
  int gone0 = 0;
  for (const levelgen::BoardPose& p : start.boards) gone0 += p.status == levelgen::BoardStatus::Gone;
  int pins0 = model.PinningHoles(start);
  for (const StageMove& m : model.Moves(start)) {
    if (isRefused(m)) continue;
    int score = 0;
    if (std::optional<StageState> after = model.Apply(start, m)) {
      int gone = 0;
      for (const levelgen::BoardPose& p : after->boards) gone += p.status == levelgen::BoardStatus::Gone;
      // Dropping one board and freeing two pinning holes scores 1 + 10 + 2 = 13; freeing one hole
      // alone scores 2. A move that only adds pins is clamped to 1 and fails the gain test after
      // the loop.
      score = 1 + 10 * (gone - gone0) + std::max(0, pins0 - model.PinningHoles(*after));
    }
    if (score > bestScore) {
      bestScore = score;
      best = m;
    }
  }
  // A move that gains nothing (a free screw shuffled between holes) would only go round in circles.
  if (best && bestScore > 1) return PlanChoice{*best, "greedy", 0};
  *why = plan.outcome == levelgen::SolveOutcome::Unsolvable ? "no move left in the live picture (solver: unsolvable)"
                                                           : "no legal move left in the live picture";
  return std::nullopt;
}

}  // namespace levelverify
