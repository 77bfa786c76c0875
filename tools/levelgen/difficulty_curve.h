#pragma once
// DifficultyCurve: what a stage of a level number asks of the generator — board count, layers, pins, how many
// spare holes, and which mechanics — rising with the level, with breathers, the difficult stage above the easy one.

#include <string>

namespace levelgen {

struct StageRecipe {
  int level = 1;
  /// 0 easy, 1 difficult.
  int stage = 0;
  int boards = 2;
  int layers = 1;
  /// Most pins one board gets.
  int maxPins = 1;
  /// Empty holes no board covers at the start (the room the player has).
  int freeHoles = 2;
  /// Empty holes under boards (opened when the boards above fall).
  int coveredHoles = 0;
  /// Nails standing in uncovered holes, pinning nothing.
  int decoyNails = 0;
  /// Covered holes with a hole through the boards above (usable at once).
  int hiddenNails = 0;
  /// Locked holes with keys.
  int locks = 0;
  /// Ad-locked holes (never needed).
  int adHoles = 0;
  bool moveBomb = false;
  bool timeBomb = false;
  bool boardBomb = false;
  /// Score the generator aims at (see StageGenerator::Score).
  double targetScore = 2;
  /// A short breather level.
  bool breather = false;

  std::string Summary() const;
};

class DifficultyCurve {
 public:
  static StageRecipe For(int level, int stage);
  /// The recipe eased by `steps` (fewer boards and layers, more room), for stages no attempt could solve.
  static StageRecipe Eased(const StageRecipe& recipe, int steps);
};

}  // namespace levelgen
