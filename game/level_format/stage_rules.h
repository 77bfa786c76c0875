#pragma once
// StageRules: the small rules that decide where a stage's pins sit and whether a move is allowed. The game's builder
// and move test use them, and so does the level tools' model of a stage, so the two agree by construction. The
// rules are templates on the number type: the game works in float, the model in double, and each keeps its own
// arithmetic exactly as before.

#include <cmath>

namespace game {

struct StageRules {
  /// Side of the square the move test searches, centred on the target hole, world units.
  static constexpr double kMoveTestBox = 0.15;
  /// Radius of a board bomb's trigger before its scale, world units: the boards it touches are blown away.
  static constexpr double kBoardBombRadius = 0.32;
  /// A board hole closer than this to the target hole's centre cancels its board in the move test, world units.
  static constexpr double kMoveTestBoardHoleReach = 0.06;
  /// Side of the square the builder searches around a screw for the boards it pins, world units.
  static constexpr double kPinSearchBox = 0.56;
  /// A board hole is this many screw scales across, against the board's own scale.
  static constexpr double kBoardHoleScrewSizes = 1.7;

  /// A scale factor of zero counts as 1 (a zero scale would collapse an outline or divide by zero).
  template <class F>
  static constexpr F NonZeroScale(F factor) {
    return factor == 0 ? F(1) : factor;
  }

  /// One axis of a board hole's local scale: the screw's scale over the board's (zero counts as 1), times
  /// kBoardHoleScrewSizes.
  template <class F>
  static constexpr F BoardHoleScale(F screwScale, F boardScale) {
    return screwScale / NonZeroScale(boardScale) * F(kBoardHoleScrewSizes);
  }

  /// How far beside a screw, along the board's unscaled local x, the hinge that pins the board sits: 0.02 towards
  /// x = 0 for most boards; for the "bar" picture 0 at the board's own centre (`localLength` ≤ 0.01), else 0.01
  /// towards x = 0, and for a bar standing at x = 0 (|boardX| ≤ 0.05) the side `coin` picks (0: +, 1: −). A
  /// `coin` below 0 (no coin: the level tools' model cannot know the game's) gives 0 there, the mean of the sides.
  template <class F>
  static F HingeAnchorOffset(bool barSprite, F localLength, F boardX, int coin) {
    if (!barSprite) return boardX <= 0 ? F(0.02) : F(-0.02);
    if (localLength <= F(0.01)) return 0;
    if (std::abs(boardX) <= F(0.05)) return coin < 0 ? F(0) : coin == 0 ? F(0.01) : F(-0.01);
    return boardX <= 0 ? F(0.01) : F(-0.01);
  }
};

}  // namespace game
