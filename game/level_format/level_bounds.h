#pragma once
// LevelBounds: keeps what a level file can hand to the stage (positions, scales, rotations, sizes, layers, bomb
// counts) inside what the physics and the counters can take; every value moved is described in a problem line.

#include <string>
#include <vector>

#include "game/level_format/level_records.h"

namespace game {

class LevelBounds {
 public:
  /// Farthest a position or key offset may lie from the origin, world units (shipped stages stay within 12).
  static constexpr float kMaxDistance = 100;
  /// Smallest and largest magnitude of a scale factor (shipped stages use 0.6 .. 1.4); a smaller one would cut
  /// shapes too thin for the physics to give them any mass.
  static constexpr float kMinScale = 0.05f;
  static constexpr float kMaxScale = 20;
  /// Smallest and largest side of a sliced board, world units.
  static constexpr float kMinSliceSize = 0.05f;
  static constexpr float kMaxSliceSize = 50;
  /// Highest board layer: board layers share the physics layers 7..30 with the nail layers.
  static constexpr int kMaxBoardLayer = 23;
  /// Longest bomb countdown, seconds, and most moves a bomb may wait (shipped: 140 s, 37 moves).
  static constexpr int kMaxBombSeconds = 3600;
  static constexpr int kMaxBombMoves = 10000;

  /// Most entries and most boards one stage may hold (shipped stages: up to 73 entries and 12 boards); a file
  /// with more is hostile or broken, and every board more costs the physics a pair check against all the others.
  static constexpr size_t kMaxEntries = 1000;
  static constexpr int kMaxBoards = 64;

  /// Each moves out-of-range values of the record to the nearest sound value and appends one line per field it
  /// changed to `problems`.
  static void Apply(Board& r, std::vector<std::string>& problems);
  static void Apply(Slot& r, std::vector<std::string>& problems);
  static void Apply(Nail& r, std::vector<std::string>& problems);
  static void Apply(Bg& r, std::vector<std::string>& problems);
  static void Apply(Boom& r, std::vector<std::string>& problems);
  static void Apply(Key& r, std::vector<std::string>& problems);
};

}  // namespace game
