/*
 * Searches for a plan of nail moves by expanding model states best-first, and replays finished
 * plans on the same model. SolveFrom pops the most promising state, takes a reduced move list from
 * CandidateMoves, applies each move through the model and records the result under its
 * CanonicalKey. Nodes sit in one growing vector and name their parent by index, so a plan is read
 * backwards from the winning node. Replay uses none of the pruning and asks the model about each
 * move directly.
 */
#include "tools/levelgen/stage_solver.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

namespace levelgen {

std::string SolveResult::OutcomeName(SolveOutcome o) {
  switch (o) {
    case SolveOutcome::Solved: return "solved";
    case SolveOutcome::Unsolvable: return "unsolvable";
    case SolveOutcome::GaveUp: return "gave up";
  }
  return "?";
}

// Edits a copy: parked nails are taken out and only their number is appended. Two states that
// differ only in nails parked in holes 4 and 9 or in holes 4 and 11 both end in the byte 2 and
// share one key. The parking mask comes from the untouched state, so removing nails cannot change
// it.
std::string StageSolver::CanonicalKey(const StageState& s) const {
  StageState c = s;
  int parked = 0;
  const std::vector<char> parking = m_model.ParkingMask(s);
  for (size_t h = 0; h < c.nail.size(); ++h) {
    if (c.nail[h] && parking[h]) {
      ++parked;
      c.nail[h] = false;
      c.passLayers[h] = 0;
    }
  }
  std::string key = c.Key();
  key.push_back(static_cast<char>(parked));
  return key;
}

// With liftable nails in ordinary holes A, B and parking holes P, Q, and with ordinary hole X and
// parking holes Y, Z free, the result is A-X, A-Y, B-X, B-Y and P-X: five moves instead of twelve.
std::vector<StageMove> StageSolver::CandidateMoves(const StageState& s) const {
  const int n = static_cast<int>(m_model.holes.size());
  const std::vector<char> parking = m_model.ParkingMask(s);
  std::vector<int> targets;
  bool parkingTarget = false;
  for (int t = 0; t < n; ++t) {
    if (!m_model.CanReceive(s, t)) continue;
    if (parking[t]) {
      if (parkingTarget) continue;
      parkingTarget = true;
    }
    targets.push_back(t);
  }
  std::vector<StageMove> out;
  bool parkingSource = false;
  for (int f = 0; f < n; ++f) {
    if (!m_model.CanLift(s, f)) continue;
    if (parking[f]) {
      if (parkingSource) continue;
      parkingSource = true;
    }
    for (int t : targets) {
      if (parking[f] && parking[t]) continue;
      out.push_back({f, t});
    }
  }
  return out;
}

SolveResult StageSolver::SolveFrom(const StageState& start, const SolverOptions& options) const {
  SolveResult result;
  // A node keeps its entry in `best`: its canonical key (every board's centre against every hole) was made
  // again when the node was popped.
  struct Node {
    StageState state;
    int parent;
    StageMove move;
    int g;
    const std::pair<const std::string, int>* entry;  // in `best`, whose nodes never move
  };
  struct Entry {
    double f;
    int g;
    int64_t order;
    int node;
  };
  struct Worse {
    // The queue keeps its greatest element on top, so "greater" has to mean worse here. At equal f
    // of 5, an entry with g 3 comes out before one with g 2.
    bool operator()(const Entry& a, const Entry& b) const {
      if (a.f != b.f) return a.f > b.f;
      if (a.g != b.g) return a.g < b.g;
      return a.order > b.order;
    }
  };
  std::vector<Node> nodes;
  std::unordered_map<std::string, int> best;  // canonical key → fewest moves seen (looked up only)
  std::priority_queue<Entry, std::vector<Entry>, Worse> open;
  int64_t order = 0;

  nodes.push_back({start, -1, {}, 0, &*best.emplace(CanonicalKey(start), 0).first});
  open.push({options.weight * m_model.PinningHoles(start), 0, order++, 0});
  result.initialChoices = static_cast<int>(m_model.Moves(start).size());
  bool budgetHit = false;

  while (!open.empty()) {
    Entry e = open.top();
    open.pop();
    const int id = e.node;
    const int g = nodes[id].g;
    // The win is tested when a node is popped, not when it is generated, because a cheaper plan
    // may still be waiting in the queue.
    if (m_model.Won(nodes[id].state)) {
      result.outcome = SolveOutcome::Solved;
      for (int k = id; nodes[k].parent >= 0; k = nodes[k].parent) result.moves.push_back(nodes[k].move);
      std::reverse(result.moves.begin(), result.moves.end());
      return result;
    }
    // The table entry is shared by all nodes with this key. If this node was queued at g 5 and a
    // later route lowered the entry to 4, the work belongs to the other node.
    if (nodes[id].entry->second < g) continue;  // stale entry
    if (result.expanded >= options.maxExpanded) {
      budgetHit = true;
      break;
    }
    ++result.expanded;
    // Children would have g + 1 moves and must stay below the limit: with maxMoves 5, a node at g
    // 4 is not expanded, so the longest plan has 4 moves.
    if (options.maxMoves > 0 && g + 1 >= options.maxMoves) continue;
    // Taken out (pushing new nodes may move the vector): a node is expanded once, and only its move is read later.
    const StageState current = std::move(nodes[id].state);
    for (StageMove m : CandidateMoves(current)) {
      std::optional<StageState> next = m_model.Apply(current, m);
      if (!next) continue;
      ++result.generated;
      std::string key = CanonicalKey(*next);
      auto it = best.find(key);
      if (it != best.end() && it->second <= g + 1) continue;
      if (it == best.end()) it = best.emplace(std::move(key), g + 1).first;
      else it->second = g + 1;
      // Must be computed before the next line moves the state into its node.
      int h = m_model.PinningHoles(*next);
      nodes.push_back({std::move(*next), id, m, g + 1, &*it});
      open.push({g + 1 + options.weight * h, g + 1, order++, static_cast<int>(nodes.size()) - 1});
    }
  }
  result.outcome = budgetHit ? SolveOutcome::GaveUp : SolveOutcome::Unsolvable;
  return result;
}

// Move numbers in the error count from 1, and `end` is written only when every move succeeded. An
// empty list yields the initial state.
bool StageSolver::Replay(const std::vector<StageMove>& moves, StageState* end, std::string* error) const {
  StageState s = m_model.Initial();
  for (size_t i = 0; i < moves.size(); ++i) {
    std::string why = m_model.WhyIllegal(s, moves[i]);
    std::optional<StageState> n = why.empty() ? m_model.Apply(s, moves[i]) : std::nullopt;
    if (!n) {
      if (error)
        *error = "move " + std::to_string(i + 1) + " (" + moves[i].ToText() + "): " +
                 (why.empty() ? std::string("a board would fall onto something") : why);
      return false;
    }
    s = std::move(*n);
  }
  if (end) *end = s;
  return true;
}

}  // namespace levelgen
