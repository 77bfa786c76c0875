/*
 * Turns a level number and a stage (0 or 1) into a recipe of counts, flags and a target score. The
 * level is put on a logarithmic scale, so early levels differ strongly and late ones hardly, and
 * clamps bound the counts. For fills the recipe in order, because layers depend on boards and the
 * score depends on both. TighterBand picks the 200-level step shared by the bomb flags, the spare
 * moves and the seconds. Results come from the arguments and constants alone, with no stored
 * state.
 */
#include "tools/levelgen/difficulty_curve.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

std::string StageRecipe::Summary() const {
  return "level " + std::to_string(level) + (stage ? " difficult" : " easy") + ": boards " + std::to_string(boards) +
         ", layers " + std::to_string(layers) + ", free holes " + std::to_string(freeHoles);
}

StageRecipe DifficultyCurve::For(int level, int stage) { return For(level, stage, kTighterBombsThrough); }

StageRecipe DifficultyCurve::For(int level, int stage, int tighterThrough) {
  StageRecipe r;
  r.level = level;
  r.stage = stage;
  // Breathers: the level after every tenth is lighter; every fifth is a little heavier.
  double e = level;
  r.breather = level > 10 && level % 10 == 1;
  if (r.breather) e *= 0.7;
  else if (level % 5 == 0) e *= 1.15;
  const double x = std::log2(1.0 + e);  // 1 at level 1, about 10.5 at level 1,400

  if (level == 1) {
    // The first level teaches the one move: two or three boards, one layer, plenty of room.
    r.boards = stage ? 3 : 2;
    r.layers = 1;
    r.maxPins = 1;
    r.freeHoles = 3;
    r.targetScore = stage ? 4 : 2;
    return r;
  }
  r.boards = std::clamp(static_cast<int>(std::lround(1.6 + 0.85 * x)) + stage, 2, 13);
  r.layers = std::clamp(1 + static_cast<int>((x - 1.3) / 2.2) + stage, 1, 5);
  if (level < 4) r.layers = 1 + stage;
  // Boards of one layer stand side by side, so a layer holds about two: more boards need more layers.
  r.layers = std::max(r.layers, (r.boards + 1) / 2);
  // A layer needs at least one board, so the board count caps layers as well as the 5. Level 10
  // easy: e = 11.5, x is about 3.64, boards 5, layers first 2, then raised to (5 + 1) / 2 = 3.
  r.layers = std::min({r.layers, r.boards, 5});
  r.maxPins = level < 3 ? 1 : level < 8 ? 2 : level < 60 ? 3 : 4;
  r.freeHoles = std::clamp(4 - static_cast<int>(x / 3.0) - stage, 2, 4);
  r.coveredHoles = std::clamp(static_cast<int>(x * 0.6) - 1 + stage, 0, 6);
  r.decoyNails = level >= 6 ? std::clamp(static_cast<int>(x / 3.5) + stage, 0, 3) : 0;
  r.hiddenNails = level >= 8 ? std::clamp(static_cast<int>(x / 3.0), 0, 3) : 0;
  r.locks = level >= 15 ? std::clamp(static_cast<int>((x - 3.0) / 2.5) + (level % 3 == 0 ? 1 : 0), 0, 3) : 0;
  r.adHoles = level >= 12 && level % 4 != 1 ? 1 : 0;
  r.moveBomb = level >= 25 && (level % 6 == 0 || (stage == 1 && level % 4 == 0));
  r.timeBomb = level >= 40 && level % 7 == 3;
  r.boardBomb = level >= 30 && level % 5 == 2;
  // Past where boards and layers reach their caps, bombs come more often band by band (the budgets shrink too).
  const int band = TighterBand(level, kTighterBombsFrom, tighterThrough);
  if (band >= 0 && stage == 1 && level % 7 == 6) r.timeBomb = true;
  if (band >= 1 && stage == 1 && level % 6 == 3) r.moveBomb = true;
  if (band >= 2 && stage == 0 && level % 7 == 6) r.timeBomb = true;
  if (band >= 3 && stage == 0 && level % 4 == 0) r.moveBomb = true;
  r.targetScore = 1.5 * r.boards + 2.0 * (r.layers - 1) + 0.6 * x + 3.0 * stage;
  if (r.breather) r.targetScore *= 0.8;
  return r;
}

// Works on a copy; bombs, nails and targetScore stay as they were. Layers drop on every second
// step, so 4 steps take up to 4 boards but 2 layers.
StageRecipe DifficultyCurve::Eased(const StageRecipe& recipe, int steps) {
  StageRecipe r = recipe;
  for (int i = 0; i < steps; ++i) {
    r.boards = std::max(2, r.boards - 1);
    if (i % 2 == 1) r.layers = std::max(1, r.layers - 1);
    r.freeHoles = std::min(4, r.freeHoles + 1);
    r.locks = std::max(0, r.locks - 1);
    r.coveredHoles = std::max(0, r.coveredHoles - 1);
  }
  r.layers = std::min(r.layers, r.boards);
  return r;
}

// Both ends count as inside: with 600 and 1400, level 799 is in band 0, 800 in band 1 and 1400
// alone in band 4.
int DifficultyCurve::TighterBand(int level, int tighterFrom, int tighterThrough) {
  return level < tighterFrom || level > tighterThrough ? -1 : (level - tighterFrom) / 200;
}

int DifficultyCurve::MoveBombSlack(int level, int roll, int tighterFrom, int tighterThrough) {
  const int band = TighterBand(level, tighterFrom, tighterThrough);
  if (band < 0) return 3 + roll;
  if (band == 0) return 3 + (roll == 2 ? 1 : 0);
  if (band == 1) return 2 + (roll >= 1 ? 1 : 0);
  if (band == 2) return 2 + (roll == 2 ? 1 : 0);
  return 2;
}

int DifficultyCurve::TimeBombSeconds(int level, int stage, int planMoves, int tighterFrom, int tighterThrough) {
  const int most = stage ? 140 : 85;
  if (TighterBand(level, tighterFrom, tighterThrough) < 0) return std::clamp(planMoves * 4 + 20, 30, most);
  // t runs from 0 to 1 over 800 levels. Level 1000 counted from 600 gives t = 0.5, so 20 moves get
  // 20 * 3.5 + 14 = 84 seconds.
  const double t = std::clamp((level - tighterFrom) / 800.0, 0.0, 1.0);
  const double perMove = 4.0 - t;
  const double margin = 20.0 - 12.0 * t;
  return std::clamp(static_cast<int>(std::lround(planMoves * perMove + margin)), 25, most);
}

}  // namespace levelgen
