#pragma once
// LiveModelBuilder: the stage model of what the game shows right now, so the solver can plan from the live state.
//
// The model of the stage file gives each board's wood and where its own board holes are (in the board's frame).
// The live state gives where each board is now (centre, turn), which boards are gone, which backdrop holes hold a
// nail and which locks are still shut. The live model places every board still in play at its live pose, as if
// it had been laid there, and gives it a board hole over each backdrop hole one of its own holes now lines up
// with (within kAlignReach). A nail in such a hole pins the board, as in the game. The board hole's real spot is
// kept too: the game's move test only lets a board hole cancel its board within StageModel::kBoardHoleReach of the
// target hole, so an empty hole a board hole sits next to, but not on, refuses a nail. Boards are matched by list
// order (the game lists them in file order) and kind; holes by position.

#include <string>
#include <vector>

#include "tools/levelgen/stage_model.h"
#include "tools/levelverify/live_state.h"

namespace levelverify {

struct LiveModel {
  levelgen::StageModel model;
  /// For each model board, its index in the file model (boards that are gone are left out).
  std::vector<int> fileBoard;
  /// For each hole of the file (and the model), its index in the live hole list, -1 when the game has none there.
  std::vector<int> liveHole;
};

class LiveModelBuilder {
 public:
  /// A board hole counts as lined up with (and pinned by a nail in) a backdrop hole this close, world units.
  static constexpr double kAlignReach = 0.12;
  /// A live hole is the file's hole when this close, world units.
  static constexpr double kHoleMatch = 0.02;

  /// False with `error` when the live state does not fit the file (other board count or kinds).
  static bool Build(const levelgen::StageModel& file, const LiveState& live, LiveModel* out, std::string* error);
  /// True when a live board kind is the file's kind (the game may decorate object names, e.g. "(Clone)").
  static bool SameKind(const std::string& fileKind, const std::string& liveKind);
};

}  // namespace levelverify
