#pragma once
// StageState: one immutable snapshot of a stage in the model — where the nails are, which locks are open and
// where each board hangs. Small and copyable so the solver can keep many.

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

/// Where a board is: still in its placed pose, swung about one pin, or gone.
enum class BoardStatus : uint8_t { Placed = 0, Swung = 1, Gone = 2 };

struct BoardPose {
  BoardStatus status = BoardStatus::Placed;
  /// Hole the board hangs on while Swung, -1 otherwise.
  int16_t pivot = -1;
  /// Turn about the pivot from the placed pose, thousandths of a degree (counter-clockwise positive).
  int32_t turnMilli = 0;

  bool operator==(const BoardPose&) const = default;
};

struct StageState {
  /// One flag per hole: a nail stands in it.
  std::vector<bool> nail;
  /// Per hole with a nail: bit i set when the nail passes through boards of layer i (it was driven through such
  /// a board), so those boards do not collide with it. 0 for a nail that pins nothing: it blocks every board.
  std::vector<uint8_t> passLayers;
  /// One flag per hole: its lock has been opened by its key.
  std::vector<bool> unlocked;
  std::vector<BoardPose> boards;

  bool operator==(const StageState&) const = default;
  /// Exact byte key of the whole state.
  std::string Key() const;
};

}  // namespace levelgen
