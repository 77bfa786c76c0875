#pragma once
// StageModel: the pure puzzle of one stage — boards with their wood, backdrop holes, which board has a hole of
// its own over which backdrop hole, locks with keys and ad locks — and the rules that move a nail and let boards
// swing and fall. No engine, no physics library: the solver and the generator reason on this.
//
// How the model stands in for the physics (honest about its limits):
// - A move into an empty hole follows the game's own test: every board whose outline shares area with the
//   kMoveBox square centred on the hole counts +1, every board hole within kBoardHoleReach of the hole's centre
//   counts -1, and the hole takes the nail only when the sum is 0. Only boards in their placed pose are given
//   board holes here (a swung board's holes are not tracked, so a swung board over a hole always refuses it).
// - A board with one pin turns about it until its centre of mass is straight below the pin's anchor (the game
//   anchors a pin a hair beside its screw, and a board's holes weigh like wood), in kSwingStep steps; it stops
//   early against a nail it does not pass through or a board of its own layer. One that stands balanced on top
//   of its pin stays there, but a move that leaves a board so is refused (the game tips it at the first nudge). A swung board's own holes no longer line up with
//   backdrop holes. The pendulum's overshoot is not modelled.
// - A board with no pin falls straight down. When it lands on a single nail it turns about that nail until its
//   centre is below it and slides off; when it lands on a board of its layer, or is caught by a second nail while
//   turning, the move is refused: the model only plans falls that end below the screen.
// - A key opens its lock when a board that is not pinned at all of its holes (swinging or falling) moves over it.
// - A board bomb goes off when its board, falling straight down before it meets any nail or board, brings the
//   bomb's disc onto another board still there: both are gone and the screws over the one it hit are freed. A
//   bomb meeting a board later in a fall (after turning on a nail) is not modelled: the model never counts on it.
// - A move bomb is a move limit for the plans; a time bomb is judged in the game (the model has no clock).
// - The pull of the hinge offsets is not modelled.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/level_format/stage_rules.h"
#include "tools/levelgen/board_shape.h"
#include "tools/levelgen/point2.h"
#include "tools/levelgen/stage_move.h"
#include "tools/levelgen/stage_state.h"

namespace levelgen {

/// A rigid placement of a board: world = R·local + t, with R the turn (c, s).
struct Rigid {
  double c = 1;
  double s = 0;
  Point2 t;
  Point2 Apply(Point2 l) const { return {c * l.x - s * l.y + t.x, s * l.x + c * l.y + t.y}; }
  Point2 Inverse(Point2 w) const {
    Point2 d = w - t;
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
  }
};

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
  /// Where each of those board holes really is in the placed pose, world units, in the order of `holes`; empty
  /// when they sit exactly on their backdrop holes (a board laid from a stage file).
  std::vector<Point2> holeSpots;
  /// The point the board turns about when it hangs on each of those holes, world units in the placed pose, in the
  /// order of `holes`; empty: the holes themselves. The game pins a board a hair beside the screw (see
  /// game::StageRules::HingeAnchorOffset), which decides how a board pinned near its centre hangs.
  std::vector<Point2> anchors;
  /// Weight the board carries besides its wood, local units: the game's board holes are discs of the board's
  /// body and weigh like wood, which pulls its centre of mass towards its holes.
  struct MassDisc {
    Point2 centre;
    double area = 0;
  };
  std::vector<MassDisc> extraMass;
  /// A bomb rides on the board: once the board falls free, the first other board (of any layer) its disc touches is
  /// blown away with it, together with the screws that stood over that board.
  bool bomb = false;
  /// Centre of the bomb's disc, local units, and its radius, world units.
  Point2 bombLocal;
  double bombRadius = 0;
  /// Still in the picture although nothing pins it (resting on a nail or a board in a live game): the model counts
  /// it as gone, but it keeps covering holes at its pose until it really drops.
  bool lodged = false;

  // Derived by StageModel::Finish.
  /// Placed pose as a rigid placement.
  Rigid placed;
  /// Centre of mass, local units (wood and extraMass).
  Point2 centroidLocal;
  /// Area and area centre of the wood alone.
  double woodArea = 0;
  Point2 woodCentre;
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

/// What a running game shows of a stage, for planning from a live state.
struct LiveBoard {
  bool gone = false;
  /// World centre, units, and rotation about z, degrees.
  Point2 pos;
  double rotation = 0;
};

struct LiveStage {
  /// Per hole (file order): a nail stands in it.
  std::vector<bool> nail;
  /// Per hole: its lock is open (false for holes without a lock).
  std::vector<bool> unlocked;
  /// Per board (file order).
  std::vector<LiveBoard> boards;
};

class StageModel {
 public:
  /// Side of the axis-aligned square the move test looks at, centred on the target hole, world units.
  static constexpr double kMoveBox = game::StageRules::kMoveTestBox;
  /// A board hole this close to the target hole's centre cancels its board in the move test, world units.
  static constexpr double kBoardHoleReach = game::StageRules::kMoveTestBoardHoleReach;
  /// Radius of a nail's shank for contacts with boards, world units.
  static constexpr double kNailRadius = 0.15;
  /// Swing step, degrees, and fall step, world units.
  static constexpr double kSwingStep = 3.0;
  static constexpr double kFallStep = 0.2;
  /// A board whose centre of mass is within this many degrees of straight above its single pin stands balanced.
  static constexpr double kToppleDegrees = 170.0;

  std::vector<ModelBoard> boards;
  std::vector<ModelHole> holes;
  /// A board counts as gone once its top is below this line, world y.
  double fallLine = -8;
  /// Moves allowed before a move bomb goes off (the plan must stay below it); 0: no move bomb.
  int moveLimit = 0;
  /// Board bombs go off. Off for the generator's proof and the stored plans made by it: a shipped stage must be
  /// won without the bombs' help.
  bool boardBombs = true;

  /// Derives centroids, radii and outline samples; call once after filling the boards.
  void Finish();
  /// Recomputes the centres of mass after `extraMass` changed (Finish does it too).
  void RefreshCentres();

  /// The state at load, after the boards have settled (see Settle).
  StageState Initial() const;
  /// The model state nearest to a live game: a board near its placed pose is Placed, one turned about a nail
  /// standing in one of its holes is Swung about that hole, anything else still there is treated as falling
  /// (Gone). Nails pass through the placed boards with a hole at their spot. nullopt when the sizes do not match.
  std::optional<StageState> FromLive(const LiveStage& live) const;
  /// Lets every board react to its pins: fall with none, swing with one. False when some fall is not clear.
  /// Returns in `moved` whether any board changed.
  /// With `touchedHoles`, only boards near those holes (and near boards that then move) are looked at.
  bool Settle(StageState& s, bool* moved = nullptr, const std::vector<int>* touchedHoles = nullptr) const;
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
  /// True when board b, placed on a single pin, has its centre of mass (nearly) straight above it: the game
  /// keeps it standing until a nudge tips it either way.
  bool StandsOnPin(const StageState& s, int b) const;
  /// Number of pins board b hangs on.
  int Pins(const StageState& s, int b) const;
  /// Holes holding a nail that pins at least one board still there.
  int PinningHoles(const StageState& s) const;
  /// True when a nail in h could never touch a board still there (no reach of swing or fall): such holes are
  /// interchangeable for the solver.
  bool IsParking(const StageState& s, int h) const;
  /// IsParking for every hole at once (the board poses are worked out once, not once per hole).
  std::vector<char> ParkingMask(const StageState& s) const;

  /// The rigid placement of board b in pose p.
  Rigid PoseOf(int b, const BoardPose& p) const;
  /// World point of a local point of board b in pose p.
  Point2 ToWorld(int b, const BoardPose& p, Point2 local) const;
  /// Local point of a world point of board b in pose p.
  Point2 ToLocal(int b, const BoardPose& p, Point2 world) const;
  /// Signed distance from a world point to board b's outline in pose p.
  double OutlineDistance(int b, const BoardPose& p, Point2 world) const;
  /// True when board b in pose p shares area with the move test's square centred on `world`.
  bool Covers(int b, const BoardPose& p, Point2 world) const;
  /// The move test's sum at hole h: +1 per covering board, -1 per board hole of a placed board within
  /// kBoardHoleReach (0: the hole would take a nail, ignoring nails and locks).
  int CoverSum(const StageState& s, int h) const;
  /// Signed distance to the solid wood (nail-taking area) in the placed pose.
  double SolidDistancePlaced(int b, Point2 world) const;
  /// World centre of board b in pose p.
  Point2 Centre(int b, const BoardPose& p) const { return ToWorld(b, p, {0, 0}); }
  /// The point board b turns about when it hangs on hole h alone (its anchor there, else the hole).
  Point2 PivotPoint(int b, int h) const;

 private:
  bool HasBoardHoleAt(int b, int h) const;
  /// What a moving board might touch: nails it does not pass through and boards of its layer.
  struct Obstacles {
    std::vector<Point2> nails;
    /// Hole of each nail.
    std::vector<int> nailHoles;
    std::vector<int> boards;
    std::vector<Rigid> poses;
    /// Nails no longer counted (a falling board has slid past them).
    std::vector<bool> ignored;
  };
  /// Obstacles within `reach` of `centre`, or (when `below`) in the corridor under it.
  Obstacles Gather(const StageState& s, int b, const BoardPose& p, Point2 centre, double reach, bool below) const;
  /// What board b placed at r (moved down by dy) touches: -1 nothing, -2 a board, otherwise the index of the
  /// first nail in `o.nails` (nails at or above `ignoreFrom` in `o.ignored` are skipped).
  int Contact(int b, const Rigid& r, double dy, const Obstacles& o) const;
  /// A lower bound of how far board b placed at r (moved down by dy) is from every obstacle and unopened key,
  /// world units (negative when touching an obstacle); `nearest` as Contact. Lets falls and swings take big
  /// steps in open space.
  double Clearance(const StageState& s, int b, const Rigid& r, double dy, const Obstacles& o, int* nearest) const;
  bool Blocked(int b, const Rigid& r, double dy, const Obstacles& o) const { return Contact(b, r, dy, o) != -1; }
  /// Signed distance from a world point to board b placed at r; values above `cap` may be a lower bound.
  double DistanceAt(int b, const Rigid& r, Point2 world, double cap) const;
  /// Opens locks whose key board b touches at r (moved down by dy) but did not touch at `from`.
  void OpenKeys(StageState& s, int b, const Rigid& from, const Rigid& r, double dy) const;
  /// Turns board b about its single pin as far as it goes (not at all when it stands balanced on top of it).
  void Swing(StageState& s, int b, int pivot) const;
  /// Lets board b fall; false when the fall is not clear.
  bool Fall(StageState& s, int b) const;
  /// Board b falls free with a bomb on it: the board its bomb meets first on the straight way down, or -1 when it
  /// meets a nail or a board of its own layer first, or none at all.
  int BombTarget(const StageState& s, int b) const;
  void SwingUncached(StageState& s, int b, int pivot) const;
  bool FallUncached(StageState& s, int b) const;

  /// A swing or fall depends only on the board's pose, the obstacles near it and the keys still closed, and the
  /// search meets the same situations again and again; their outcomes are remembered here (lookups only).
  struct Motion {
    bool ok = true;
    BoardPose pose;
    std::vector<int> opened;
  };
  std::string MotionKey(const StageState& s, char kind, int b, const BoardPose& p, const Obstacles& o) const;
  mutable std::unordered_map<std::string, Motion> m_motions;
};

}  // namespace levelgen
