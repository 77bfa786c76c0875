#pragma once
// StageGenerator: builds one stage from a recipe and a seed — lays out boards in composed (mirrored or centrally
// symmetric) groups, pins them, adds spare, covered, hidden-nail, locked and ad-locked holes and bombs — then
// proves it in the model: the stage text is read back, validated, modelled and solved; failures retry with the
// next attempt's seed. Same seed and recipe → the same bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/difficulty_curve.h"
#include "tools/levelgen/stage_description.h"
#include "tools/levelgen/stage_frame.h"
#include "tools/levelgen/stage_move.h"
#include "tools/levelgen/stage_solver.h"

namespace levelgen {

struct GeneratedStage {
  StageRecipe recipe;
  StageDescription description;
  std::string text;
  std::vector<StageMove> solution;
  /// Seed of the attempt that was kept.
  uint64_t seed = 0;
  int attempt = 0;
  int reroll = 0;
  /// The file already held exactly this text (its manifest entry, with any verdict from the game, stays).
  bool fileUnchanged = false;
  /// How many steps the recipe had to be eased before a stage was found (0: as the curve asks).
  int eased = 0;
  double score = 0;
  int64_t solverExpanded = 0;
  int initialChoices = 0;
  int boards = 0;
  int layers = 0;
  int holes = 0;
  int nails = 0;
  int hiddenNails = 0;
  int locks = 0;
  int adHoles = 0;
  int moveBombs = 0;
  int timeBombs = 0;
  int boardBombs = 0;
  /// The move bomb's count and the time bomb's seconds (0: none).
  int moveBombCount = 0;
  int timeBombSeconds = 0;
};

struct GeneratorOptions {
  uint64_t seed = 20261223;
  int maxAttempts = 40;
  /// Solved candidates compared before the closest to the target score is kept.
  int candidates = 3;
  int64_t solverBudget = 2500;
  /// Longest plan accepted (the stage countdown must leave room for it).
  int maxMoves = 30;
  /// How many times this stage was sent back (it failed in the game): each reroll starts from other seeds.
  int reroll = 0;
};

class StageGenerator {
 public:
  /// The stage for `recipe`, framed for file number `fileNumber`; the score must exceed `minScore` when possible
  /// (the difficult stage above its easy stage). nullopt with `error` when no attempt worked.
  static std::optional<GeneratedStage> Generate(const StageRecipe& recipe, int fileNumber,
                                                const GeneratorOptions& options, double minScore,
                                                std::string* error);
  /// Seed of one attempt, mixed from the base seed, level, stage and attempt number.
  static uint64_t AttemptSeed(uint64_t base, int level, int stage, int attempt);
  /// Difficulty score of a solved stage: plan length, layers, mechanics, search effort and tightness.
  static double Score(const GeneratedStage& g);
};

}  // namespace levelgen
