/*
 * Judges rest by comparing successive states, not by any speed the game reports. Observe keeps the
 * last state, tests the new one against it and adds up two times: the total watched and the
 * current run without a change of hold. Boards are paired by list index.
 */
#include "tools/levelverify/settle_rule.h"

#include <cmath>

namespace levelverify {
namespace {
// Turn between two angles in degrees, folded into [0, 180].
double TurnBetween(double a, double b) {
  // Angles 359.8 and 0.1 differ by 359.7, which folds to 0.3 and so counts as still.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}
}  // namespace

bool SettleRule::SameHold(const LiveState& before, const LiveState& after) {
  if (before.boards.size() != after.boards.size() || before.boardsGone != after.boardsGone) return false;
  for (size_t i = 0; i < after.boards.size(); ++i) {
    const LiveBoard& a = before.boards[i];
    const LiveBoard& b = after.boards[i];
    if (a.destroyed != b.destroyed) return false;
    if (!b.destroyed && a.pinned != b.pinned) return false;
  }
  return true;
}

bool SettleRule::Still(const LiveState& before, const LiveState& after) {
  if (!SameHold(before, after)) return false;
  for (size_t i = 0; i < after.boards.size(); ++i) {
    const LiveBoard& a = before.boards[i];
    const LiveBoard& b = after.boards[i];
    if (b.destroyed) continue;
    if ((a.position - b.position).Length() > kStillDistance) return false;
    if (TurnBetween(a.rotation, b.rotation) > kStillDegrees) return false;
  }
  return true;
}

bool SettleRule::AllHanging(const LiveState& s) {
  for (const LiveBoard& b : s.boards)
    if (!b.destroyed && b.pinned == 0) return false;
  return true;
}

bool SettleRule::Observe(const LiveState& next) {
  m_waited += kSliceSeconds;
  bool still = Still(m_last, next);
  m_quiet = SameHold(m_last, next) ? m_quiet + kSliceSeconds : 0;
  bool over = next.lost || next.wins > m_last.wins || (next.BoardsLeft() == 0 && !next.boards.empty());
  // Replaced only after the comparisons above, which need the previous state.
  m_last = next;
  if (still || over) return true;
  // The small margin absorbs rounding in the summed slices: four of 0.3 s reach the quiet time,
  // and 27 reach the maximum.
  if (m_quiet >= kQuietSeconds - 1e-9 && AllHanging(next)) return true;
  if (m_waited >= kMaxSeconds - 1e-9) {
    m_gaveUp = true;
    return true;
  }
  return false;
}

}  // namespace levelverify
