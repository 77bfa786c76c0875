#pragma once
// StageModel: the pure puzzle of one stage — boards with their wood, backdrop holes, which board has a hole of
// its own over which backdrop hole, locks with keys and ad locks — and the rules that move a nail and let boards
// swing and fall. No engine, no physics library: the solver and the generator reason on this.
//
// How the model stands in for the physics (honest about its limits):
// - A hole is covered by a board when the board's outline comes within kCoverReach of the hole's centre; the move
//   test of the game looks at a small square there. A covered hole takes a nail only when every covering board
//   still sits in its placed pose with a board hole there.
// - A board with one pin turns about it until its area centre is straight below the pin, in kSwingStep steps; it
//   stops early against a nail it does not pass through or a board of its own layer. A swung board's own holes no
//   longer line up with backdrop holes. The pendulum's overshoot is not modelled.
// - A board with no pin falls straight down. A move after which a falling board would land on a nail or on a
//   board of its layer is refused: the model only plans falls that are clear (in the game such a board may
//   slide off, but a plan should not count on it).
// - A key opens its lock when a board that is not pinned at all of its holes (swinging or falling) moves over it.
// - Bombs on boards (which only help) and the pull of the hinge offsets are not modelled.

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/board_shape.h"
#include "tools/levelgen/point2.h"
#include "tools/levelgen/stage_move.h"
#include "tools/levelgen/stage_state.h"

namespace levelgen {

struct ModelBoard {
  std::string kind;
  /// Wood in the board's local frame, already stretched by the board's scale.
  BoardShape shape;
  /// Placed pose: centre and rotation (degrees).
  Point2 pos;
  double rotation = 0;
  int layer = 0;
  /// Backdrop holes where this board has a board hole of its own (a nail or hidden nail stood there at load).
  std::vector<int> holes;

  // Derived by StageModel::Finish.
  Point2 centroidLocal;
  double radius = 0;
  /// Points along the outline, local units, for board-against-board contact.
  std::vector<Point2> outlineSamples;
};

struct ModelHole {
  Point2 pos;
  bool nail = false;
  bool locked = false;
  bool adLocked = false;
  /// A key for this hole's lock lies at keyPos.
  bool hasKey = false;
  Point2 keyPos;
};

class StageModel {
 public:
  /// A hole counts as covered when a board's outline is nearer than this to its centre, world units.
  static constexpr double kCoverReach = 0.12;
  /// Radius of a nail's shank for contacts with boards, world units.
  static constexpr double kNailRadius = 0.15;
  /// Swing step, degrees, and fall step, world units.
  static constexpr double kSwingStep = 3.0;
  static constexpr double kFallStep = 0.2;

  std::vector<ModelBoard> boards;
  std::vector<ModelHole> holes;
  /// A board counts as gone once its top is below this line, world y.
  double fallLine = -8;
  /// Moves allowed before a move bomb goes off (the plan must stay below it); 0: no move bomb.
  int moveLimit = 0;

  /// Derives centroids, radii and outline samples; call once after filling the boards.
  void Finish();

  /// The state at load, after the boards have settled (see Settle).
  StageState Initial() const;
  /// Lets every board react to its pins: fall with none, swing with one. False when some fall is not clear.
  /// Returns in `moved` whether any board changed.
  bool Settle(StageState& s, bool* moved = nullptr) const;
  bool Won(const StageState& s) const;
  /// Every legal move in hole order (source, then target).
  std::vector<StageMove> Moves(const StageState& s) const;
  /// The state after a move, or nullopt when the move is illegal or would drop a board onto something.
  std::optional<StageState> Apply(const StageState& s, StageMove m) const;
  /// Why a move is refused (empty when it is legal in this state before the boards react).
  std::string WhyIllegal(const StageState& s, StageMove m) const;

  /// True when a nail may be lifted from hole h.
  bool CanLift(const StageState& s, int h) const;
  /// True when hole h would take a nail now.
  bool CanReceive(const StageState& s, int h) const;
  /// Number of pins board b hangs on.
  int Pins(const StageState& s, int b) const;
  /// Holes holding a nail that pins at least one board still there.
  int PinningHoles(const StageState& s) const;
  /// True when a nail in h could never touch a board still there (no reach of swing or fall): such holes are
  /// interchangeable for the solver.
  bool IsParking(const StageState& s, int h) const;

  /// World point of a local point of board b in pose p.
  Point2 ToWorld(int b, const BoardPose& p, Point2 local) const;
  /// Local point of a world point of board b in pose p.
  Point2 ToLocal(int b, const BoardPose& p, Point2 world) const;
  /// Signed distance from a world point to board b's outline in pose p.
  double OutlineDistance(int b, const BoardPose& p, Point2 world) const;
  /// Signed distance to the solid wood (nail-taking area) in the placed pose.
  double SolidDistancePlaced(int b, Point2 world) const;
  /// World centre of board b in pose p.
  Point2 Centre(int b, const BoardPose& p) const { return ToWorld(b, p, {0, 0}); }

 private:
  bool Covers(int b, const BoardPose& p, Point2 world) const;
  bool HasBoardHoleAt(int b, int h) const;
  /// True when board b at pose p (offset down by dy) touches a nail it does not pass through or a board of its
  /// layer (other than itself), in state s.
  bool Blocked(const StageState& s, int b, const BoardPose& p, double dy) const;
  /// Opens locks whose key board b touches at pose p (offset dy) but not at `from`.
  void OpenKeys(StageState& s, int b, const BoardPose& from, const BoardPose& p, double dy) const;
  /// Turns board b about its single pin as far as it goes.
  void Swing(StageState& s, int b, int pivot) const;
  /// Lets board b fall; false when the fall is not clear.
  bool Fall(StageState& s, int b) const;
};

}  // namespace levelgen
