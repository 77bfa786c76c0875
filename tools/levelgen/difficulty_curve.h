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
  /// Where the curve would flatten (boards and layers near their caps): from here the bombs carry the rise —
  /// spare moves and seconds shrink band by band and bombs come more often. Levels below keep the bombs they were
  /// made and proven with.
  static constexpr int kTighterBombsFrom = 600;
  /// The last level remade and replayed in the game with the tighter bombs so far. Levels past it keep the bombs
  /// they were made and proven with until a content run raises this and remakes and replays them, so the shipped
  /// files stay what the generator makes.
  static constexpr int kTighterBombsThrough = 1400;
  /// The last level the tighter bombs are planned for.
  static constexpr int kTighterBombsPlannedThrough = 1400;
  /// A move bomb's count above the shortest plan, given a draw `roll` of 0..2: the plan's last move must come
  /// before the count runs out, and the game's settling can cost a move the model does not, so at least 2. From
  /// `tighterFrom` it shrinks band by band of 200 levels (3 to 5 spare moves before it, always 2 from 600 levels
  /// on).
  static int MoveBombSlack(int level, int roll, int tighterFrom = kTighterBombsFrom,
                           int tighterThrough = kTighterBombsThrough);
  /// A time bomb's seconds for a plan of `planMoves` moves: a player's pace per move plus a margin, both
  /// shrinking from `tighterFrom` on (4 s a move and 20 s over, down to 3 s and 8 s 800 levels later); clamped to
  /// what the stage clock leaves.
  static int TimeBombSeconds(int level, int stage, int planMoves, int tighterFrom = kTighterBombsFrom,
                             int tighterThrough = kTighterBombsThrough);
  /// Which band of 200 levels from `tighterFrom` a level is in; -1 outside `tighterFrom`..`tighterThrough`.
  static int TighterBand(int level, int tighterFrom = kTighterBombsFrom, int tighterThrough = kTighterBombsThrough);
  /// The recipe with the bombs as they come once the tighter bombs reach `tighterThrough` (For uses the shipped
  /// bound).
  static StageRecipe For(int level, int stage, int tighterThrough);
  /// Seconds a move takes a player who knows the plan (screw up, screw in, the boards settle); the time bomb
  /// margin is measured against it.
  static constexpr double kSecondsPerPlannedMove = 3.0;
};

}  // namespace levelgen
