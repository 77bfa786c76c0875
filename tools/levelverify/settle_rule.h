#pragma once
// SettleRule: decides when the boards have done reacting to a move, so the next move is planned from a picture
// that will not change under it.
//
// After a move the boards react: a board whose last screw left falls out, a board left on one screw swings, and a
// falling board may knock others. The verifier steps the game in slices (kSliceSeconds) and hands each new state
// to Observe. The boards count as settled when either
//   - they are still: across one slice no board in play moved more than kStillDistance or turned more than
//     kStillDegrees, no board was destroyed and no hinge came or went; or
//   - they are only swinging: for kQuietSeconds no board was destroyed and no hinge came or went, and every board
//     in play hangs on at least one screw. A board on one screw swings like a pendulum with little damping and may
//     take longer than the stage clock to come to rest; what it can still do is sweep the same arc again and
//     again, which the planner's model of a swinging board already covers. A board on no screw is falling (or
//     sliding off a nail) and is always waited for.
// Nothing waits for ever: after kMaxSeconds the rule stops and the verifier plans from wherever the boards are.
// A won or lost stage ends the wait at once. The stage clock runs all the while, as it does for a player.

#include "tools/levelverify/live_state.h"

namespace levelverify {

class SettleRule {
 public:
  static constexpr double kSliceSeconds = 0.3;
  static constexpr double kStillDistance = 0.01;
  static constexpr double kStillDegrees = 0.5;
  static constexpr double kQuietSeconds = 1.2;
  static constexpr double kMaxSeconds = 8.0;

  /// Starts watching from the state right after a move.
  explicit SettleRule(const LiveState& start) : m_last(start) {}

  /// Takes the state one slice later; true when the boards are settled (or waiting has to stop).
  bool Observe(const LiveState& next);
  /// True when the last Observe stopped because of kMaxSeconds.
  bool gaveUp() const { return m_gaveUp; }
  /// Game time watched so far, seconds.
  double waited() const { return m_waited; }

  /// True when nothing moved between two states (the test of one slice).
  static bool Still(const LiveState& before, const LiveState& after);
  /// True when no board was destroyed and no hinge changed between two states.
  static bool SameHold(const LiveState& before, const LiveState& after);
  /// True when every board in play hangs on a screw.
  static bool AllHanging(const LiveState& s);

 private:
  LiveState m_last;
  double m_waited = 0;
  double m_quiet = 0;
  bool m_gaveUp = false;
};

}  // namespace levelverify
