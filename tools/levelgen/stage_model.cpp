/*
 * Simulates a stage of nails and boards: which nails may move, and how boards swing or drop when
 * their pins go. Finish derives the geometry that the queries read, so it comes first. Apply
 * checks a move, copies the state, moves the nail and calls Settle, which swings boards with one
 * pin and drops those with none until nothing more changes. Swing and Fall look the motion up in a
 * shared cache keyed by MotionKey and step it through only when it is new, using the obstacles
 * from Gather and the distances from Contact and Clearance.
 */
#include "tools/levelgen/stage_model.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Brings an angle into the range above -180 up to and including 180, so the result is the shorter
// way round: 270 becomes -90, and -180 becomes 180.
double Normalize180(double a) {
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}
}  // namespace

// Must run again after a board's shape, position or rotation changes: placed, radius, the wood's
// centre and the outline samples are all derived here, and the motion code reads them without
// checking.
void StageModel::Finish() {
  for (ModelBoard& b : boards) {
    double r = b.rotation * kPi / 180.0;
    b.placed = Rigid{std::cos(r), std::sin(r), b.pos};
    b.shape.ComputeBounds();
    b.shape.AreaAndCentroid(&b.woodArea, &b.woodCentre);
    b.radius = b.shape.Radius();
    b.outlineSamples.clear();
    for (const ShapePiece& piece : b.shape.OutlinePieces()) {
      const auto& poly = piece.polygon;
      for (size_t i = 0; i < poly.size(); ++i) {
        Point2 a = poly[i], c = poly[(i + 1) % poly.size()];
        double len = (c - a).Length();
        // Samples lie at most 0.15 apart: an edge of length 0.4 gets ceil(2.67) = 3 points, about
        // 0.133 apart. The edge's end point is left to the next edge, and the minimum of 1 keeps a
        // point on a very short edge.
        int n = std::max(1, static_cast<int>(std::ceil(len / 0.15)));
        for (int k = 0; k < n; ++k) {
          Point2 q = a + (c - a) * (static_cast<double>(k) / n);
          // Points of one piece that lie inside another piece are not on the outer outline.
          if (b.shape.OutlineDistance(q) > -0.01) b.outlineSamples.push_back(q);
        }
      }
    }
  }
  RefreshCentres();
}

// anchors runs parallel to holes, so the board's own point for hole h is found by index. A board
// without anchors, or one whose list is too short, turns about the hole's position instead.
Point2 StageModel::PivotPoint(int b, int h) const {
  const ModelBoard& mb = boards[b];
  if (!mb.anchors.empty())
    for (size_t k = 0; k < mb.holes.size() && k < mb.anchors.size(); ++k)
      if (mb.holes[k] == h) return mb.anchors[k];
  return holes[h].pos;
}

// The centre of mass is the area-weighted mean of the wood and the extra discs. Wood of area 4
// centred at x = 0 with a disc of area 1 at x = 5 gives 5 / 5 = 1. Swings aim this point below the
// pin, so it has to be current before any motion is computed.
void StageModel::RefreshCentres() {
  for (ModelBoard& b : boards) {
    if (b.extraMass.empty()) {
      b.centroidLocal = b.woodCentre;
      continue;
    }
    double area = b.woodArea;
    Point2 sum = b.woodCentre * area;
    for (const ModelBoard::MassDisc& d : b.extraMass) {
      sum = sum + d.centre * d.area;
      area += d.area;
    }
    b.centroidLocal = area > 0 ? sum * (1.0 / area) : b.woodCentre;
  }
}

// A swung pose is always computed from the placed pose and the total turn, never from the previous
// swing, so rounding does not build up. turnMilli is in thousandths of a degree: with 90000, an
// origin one unit right of the pivot ends one unit above it.
Rigid StageModel::PoseOf(int b, const BoardPose& p) const {
  const Rigid& r0 = boards[b].placed;
  if (p.status != BoardStatus::Swung || p.pivot < 0 || p.turnMilli == 0) return r0;
  double d = p.turnMilli / 1000.0 * kPi / 180.0;
  double c = std::cos(d), sn = std::sin(d);
  Point2 pv = PivotPoint(b, p.pivot);
  Point2 off = r0.t - pv;
  Rigid r;
  r.c = c * r0.c - sn * r0.s;
  r.s = sn * r0.c + c * r0.s;
  r.t = Point2{c * off.x - sn * off.y, sn * off.x + c * off.y} + pv;
  return r;
}

Point2 StageModel::ToWorld(int b, const BoardPose& p, Point2 local) const { return PoseOf(b, p).Apply(local); }

Point2 StageModel::ToLocal(int b, const BoardPose& p, Point2 world) const { return PoseOf(b, p).Inverse(world); }

// The first test is a cheap lower bound: no wood lies farther than radius from the board's origin,
// so a point 5 away from a board of radius 2 is at least 3 from it. Above cap that bound is
// returned in place of the real distance, so callers may rely on the exact value only up to the
// cap they pass.
double StageModel::DistanceAt(int b, const Rigid& r, Point2 world, double cap) const {
  Point2 local = r.Inverse(world);
  double far = local.Length() - boards[b].radius;
  if (far > cap) return far;
  return boards[b].shape.OutlineDistance(local);
}

double StageModel::OutlineDistance(int b, const BoardPose& p, Point2 world) const {
  return DistanceAt(b, PoseOf(b, p), world, 1.0);
}

double StageModel::SolidDistancePlaced(int b, Point2 world) const {
  return boards[b].shape.SolidDistance(ToLocal(b, BoardPose{}, world));
}

// Tests a square of side kMoveBox around the point, not the point alone. Its corners are carried
// into the board's own coordinates, which lets one unrotated outline serve every pose.
bool StageModel::Covers(int b, const BoardPose& p, Point2 world) const {
  constexpr double kHalf = kMoveBox / 2;
  Rigid r = PoseOf(b, p);
  // Farther than the square's corner: no shared area (the distance is exact or low outside the wood).
  if (DistanceAt(b, r, world, 1.0) >= kHalf * std::sqrt(2.0)) return false;
  std::vector<Point2> square;
  for (Point2 corner : {Point2{-kHalf, -kHalf}, Point2{kHalf, -kHalf}, Point2{kHalf, kHalf}, Point2{-kHalf, kHalf}})
    square.push_back(r.Inverse(world + corner));
  return boards[b].shape.OutlineOverlaps(square);
}

// Each board over the hole adds one, and a placed board takes one off again for a hole of its own
// within kBoardHoleReach. Two boards over the spot with only one of them holed there give 2 - 1 =
// 1, still covered. The holes of a swung board are not counted, and a lodged board goes on
// covering from its placed pose after it is Gone.
int StageModel::CoverSum(const StageState& s, int h) const {
  Point2 q = holes[h].pos;
  int sum = 0;
  for (size_t b = 0; b < boards.size(); ++b) {
    const BoardPose& p = s.boards[b];
    if (p.status == BoardStatus::Gone) {
      if (boards[b].lodged && Covers(static_cast<int>(b), BoardPose{}, q)) ++sum;
      continue;
    }
    if (!Covers(static_cast<int>(b), p, q)) continue;
    ++sum;
    if (p.status != BoardStatus::Placed) continue;
    const ModelBoard& mb = boards[b];
    for (size_t k = 0; k < mb.holes.size(); ++k) {
      Point2 spot = k < mb.holeSpots.size() ? mb.holeSpots[k] : holes[mb.holes[k]].pos;
      if ((spot - q).Length() < kBoardHoleReach) --sum;
    }
  }
  return sum;
}

bool StageModel::HasBoardHoleAt(int b, int h) const {
  const auto& v = boards[b].holes;
  return std::find(v.begin(), v.end(), h) != v.end();
}

// A swung board hangs on its pivot alone, so nails in its other holes do not count. Settle chooses
// between falling (0), swinging (1) and staying put (2 or more) from this number.
int StageModel::Pins(const StageState& s, int b) const {
  const BoardPose& p = s.boards[b];
  if (p.status == BoardStatus::Gone) return 0;
  if (p.status == BoardStatus::Swung) return s.nail[p.pivot] ? 1 : 0;
  int n = 0;
  for (int h : boards[b].holes)
    if (s.nail[h]) ++n;
  return n;
}

// Counts holes, not board and nail pairs: one nail through two boards is counted once.
int StageModel::PinningHoles(const StageState& s) const {
  std::vector<bool> pinning(holes.size(), false);
  for (size_t b = 0; b < boards.size(); ++b) {
    const BoardPose& p = s.boards[b];
    if (p.status == BoardStatus::Gone) continue;
    if (p.status == BoardStatus::Swung) {
      if (s.nail[p.pivot]) pinning[p.pivot] = true;
      continue;
    }
    for (int h : boards[b].holes)
      if (s.nail[h]) pinning[h] = true;
  }
  return static_cast<int>(std::count(pinning.begin(), pinning.end(), true));
}

// A hole is good for parking when it lies outside a wide circle around each remaining board and
// outside the strip of the same half-width below it, where the board would come down. With radius
// 1 the reach is 2 * 1 + 0.3 = 2.3.
bool StageModel::IsParking(const StageState& s, int h) const {
  Point2 q = holes[h].pos;
  for (size_t b = 0; b < boards.size(); ++b) {
    const BoardPose& p = s.boards[b];
    if (p.status == BoardStatus::Gone) continue;
    Point2 c = Centre(static_cast<int>(b), p);
    double reach = 2 * boards[b].radius + 0.3;
    if ((q - c).Length() < reach) return false;
    if (std::abs(q.x - c.x) < reach && q.y < c.y) return false;
  }
  return true;
}

// Gives the answer of IsParking for all holes at once, working out each board's centre only once.
// The reach and both tests are repeated here, so a change to one method has to be made in the
// other.
std::vector<char> StageModel::ParkingMask(const StageState& s) const {
  struct Near {
    Point2 c;
    double reach;
  };
  std::vector<Near> near;
  near.reserve(boards.size());
  for (size_t b = 0; b < boards.size(); ++b) {
    const BoardPose& p = s.boards[b];
    if (p.status == BoardStatus::Gone) continue;
    near.push_back({Centre(static_cast<int>(b), p), 2 * boards[b].radius + 0.3});
  }
  std::vector<char> mask(holes.size(), 1);
  for (size_t h = 0; h < holes.size(); ++h) {
    Point2 q = holes[h].pos;
    for (const Near& n : near)
      if ((q - n.c).Length() < n.reach || (std::abs(q.x - n.c.x) < n.reach && q.y < n.c.y)) {
        mask[h] = 0;
        break;
      }
  }
  return mask;
}

bool StageModel::CanLift(const StageState& s, int h) const {
  const ModelHole& mh = holes[h];
  return s.nail[h] && !mh.adLocked && !(mh.locked && !s.unlocked[h]);
}

// The flags are tested before CoverSum because that sum does the geometry for the boards and is
// far more costly.
bool StageModel::CanReceive(const StageState& s, int h) const {
  const ModelHole& mh = holes[h];
  if (s.nail[h] || mh.adLocked || (mh.locked && !s.unlocked[h])) return false;
  return CoverSum(s, h) == 0;
}

namespace {
// Built by appending: GCC 12 warns falsely on "literal" + std::to_string in optimised builds.
std::string HoleName(int h) {
  std::string s = "h";
  s += std::to_string(h);
  return s;
}
}  // namespace

// An empty string means the move is legal, which Apply relies on. The range check comes first
// because the later tests index the hole arrays with both numbers.
std::string StageModel::WhyIllegal(const StageState& s, StageMove m) const {
  int n = static_cast<int>(holes.size());
  if (m.from < 0 || m.from >= n || m.to < 0 || m.to >= n) return "no such hole";
  if (m.from == m.to) return "same hole";
  if (!s.nail[m.from]) return "no nail in " + HoleName(m.from);
  if (!CanLift(s, m.from)) return HoleName(m.from) + " is locked";
  if (s.nail[m.to]) return HoleName(m.to) + " holds a nail";
  if (!CanReceive(s, m.to)) return HoleName(m.to) + " is locked or covered";
  return {};
}

// The receiving holes do not depend on which nail is lifted, so they are found once. A source
// holds a nail and a target does not, so no pair has equal ends. Apply can still refuse a listed
// move because of how the boards settle.
std::vector<StageMove> StageModel::Moves(const StageState& s) const {
  std::vector<StageMove> out;
  std::vector<int> targets;
  for (int t = 0; t < static_cast<int>(holes.size()); ++t)
    if (CanReceive(s, t)) targets.push_back(t);
  for (int f = 0; f < static_cast<int>(holes.size()); ++f) {
    if (!CanLift(s, f)) continue;
    for (int t : targets) out.push_back({f, t});
  }
  return out;
}

// Collects what the board could touch: nails that do not already pass through its layer, and other
// boards on the same layer. Its own pins are left out, otherwise it would be in contact before
// moving. nails and nailHoles are filled together and keep the same indices.
StageModel::Obstacles StageModel::Gather(const StageState& s, int b, const BoardPose& p, Point2 centre, double reach,
                                          bool below) const {
  Obstacles o;
  const ModelBoard& mb = boards[b];
  uint8_t bit = static_cast<uint8_t>(1u << (mb.layer & 7));
  auto near = [&](Point2 q, double extra) {
    // For a fall the area is a column open downwards, bounded only at the sides and above; for a
    // swing it is a circle around the pivot.
    if (below) return std::abs(q.x - centre.x) < reach + extra && q.y < centre.y + reach + extra;
    return (q - centre).Length() < reach + extra;
  };
  for (size_t h = 0; h < holes.size(); ++h) {
    if (!s.nail[h] || (s.passLayers[h] & bit)) continue;
    if (p.status == BoardStatus::Swung && static_cast<int>(h) == p.pivot) continue;
    if (p.status == BoardStatus::Placed && HasBoardHoleAt(b, static_cast<int>(h))) continue;
    if (near(holes[h].pos, kNailRadius + 0.05)) {
      o.nails.push_back(holes[h].pos);
      o.nailHoles.push_back(static_cast<int>(h));
    }
  }
  for (size_t k = 0; k < boards.size(); ++k) {
    if (static_cast<int>(k) == b || boards[k].layer != mb.layer) continue;
    const BoardPose& pk = s.boards[k];
    if (pk.status == BoardStatus::Gone) continue;
    Rigid rk = PoseOf(static_cast<int>(k), pk);
    if (!near(rk.t, boards[k].radius + 0.05)) continue;
    o.boards.push_back(static_cast<int>(k));
    o.poses.push_back(rk);
  }
  return o;
}

// Returns a cautious distance to the nearest obstacle, which may be negative. The callers use it
// to choose a step length, while Contact decides whether the board is really stopped.
double StageModel::Clearance(const StageState& s, int b, const Rigid& r, double dy, const Obstacles& o,
                             int* nearest) const {
  const ModelBoard& mb = boards[b];
  // A board lowered by dy meets an obstacle just as the unmoved board meets it raised by dy, so
  // points are shifted up and the pose r stays as it is.
  const Point2 shift{0, dy};
  double best = 1e9;
  int which = -1;
  for (size_t i = 0; i < o.nails.size(); ++i) {
    if (i < o.ignored.size() && o.ignored[i]) continue;
    double d = DistanceAt(b, r, o.nails[i] + shift, 1.0) - kNailRadius;
    if (d < best) {
      best = d;
      which = static_cast<int>(i);
    }
  }
  const Point2 cb = r.t - shift;
  for (size_t i = 0; i < o.boards.size(); ++i) {
    int k = o.boards[i];
    const Rigid& rk = o.poses[i];
    double gap = (cb - rk.t).Length() - mb.radius - boards[k].radius;
    // When the two bounding circles are more than 0.05 apart, the gap between them is already a
    // lower bound and the sample loops can be skipped. Centres 5 apart with radii 2 and 1 give a
    // gap of 2.
    if (gap > 0.05) {
      if (gap < best) {
        best = gap;
        which = -2;
      }
      continue;
    }
    // Outline samples are 0.15 apart, so the true gap may be up to 0.08 smaller than the sampled one.
    for (Point2 q : mb.outlineSamples) {
      double d = DistanceAt(k, rk, r.Apply(q) - shift, 1.0) - 0.1;
      if (d < best) {
        best = d;
        which = -2;
      }
    }
    // Both outlines are sampled because a corner of one board pressing on the middle of the
    // other's edge may show up only in the corner's own samples.
    for (Point2 q : boards[k].outlineSamples) {
      double d = DistanceAt(b, r, rk.Apply(q) + shift, 1.0) - 0.1;
      if (d < best) {
        best = d;
        which = -2;
      }
    }
  }
  if (nearest) *nearest = best < 0 ? which : -1;
  // Unopened keys limit the step too (without counting as contact), so a passing board cannot skip over one.
  for (size_t h = 0; h < holes.size(); ++h) {
    const ModelHole& mh = holes[h];
    if (!mh.locked || !mh.hasKey || s.unlocked[h]) continue;
    double d = DistanceAt(b, r, mh.keyPos + shift, 1.0);
    // The floor of 0.1 stops a key just ahead from shrinking the steps to nothing, and a key
    // already under the board sets no limit.
    if (d > 0) best = std::min(best, std::max(d, 0.1));
  }
  return best;
}

// The key must hold every part of the state that a swing or fall reads; a new input to the motion
// code has to be added here, or one situation would be given another's result. Geometry is not in
// it, so a stored motion holds only for the shapes, masses and positions it was computed with.
std::string StageModel::MotionKey(const StageState& s, char kind, int b, const BoardPose& p,
                                  const Obstacles& o) const {
  std::string k;
  auto put = [&](int32_t v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
  k.push_back(kind);
  put(b);
  put(static_cast<int32_t>(p.status));
  put(p.pivot);
  put(p.turnMilli);
  // The count marks where the nail list ends, so hole numbers cannot be mistaken for the board
  // entries that follow.
  put(static_cast<int32_t>(o.nailHoles.size()));
  for (int h : o.nailHoles) put(h);
  for (size_t i = 0; i < o.boards.size(); ++i) {
    const BoardPose& q = s.boards[o.boards[i]];
    put(o.boards[i]);
    put(static_cast<int32_t>(q.status));
    put(q.pivot);
    put(q.turnMilli);
  }
  k.push_back('|');
  // Opened locks belong in the key because keys still waiting limit the step length and decide
  // which locks the motion opens.
  for (size_t h = 0; h < holes.size(); ++h)
    if (holes[h].locked && holes[h].hasKey) k.push_back(s.unlocked[h] ? '1' : '0');
  return k;
}

// Returns the index in o.nails of the first nail touched, -2 for a board, or -1 for open space.
// Nails are tested first, so a nail is reported when both are touched at once.
int StageModel::Contact(int b, const Rigid& r, double dy, const Obstacles& o) const {
  StageState none;
  int nearest = -1;
  const ModelBoard& mb = boards[b];
  const Point2 shift{0, dy};
  for (size_t i = 0; i < o.nails.size(); ++i) {
    if (i < o.ignored.size() && o.ignored[i]) continue;
    // The cap equals the limit tested, so the cheap bound returned for a far nail is above
    // kNailRadius and cannot pass as a contact.
    if (DistanceAt(b, r, o.nails[i] + shift, kNailRadius) < kNailRadius) return static_cast<int>(i);
  }
  const Point2 cb = r.t - shift;
  for (size_t i = 0; i < o.boards.size(); ++i) {
    int k = o.boards[i];
    const Rigid& rk = o.poses[i];
    if ((cb - rk.t).Length() > mb.radius + boards[k].radius + 0.05) continue;
    for (Point2 q : mb.outlineSamples)
      if (DistanceAt(k, rk, r.Apply(q) - shift, 0.02) < 0.02) return -2;
    for (Point2 q : boards[k].outlineSamples)
      if (DistanceAt(b, r, rk.Apply(q) + shift, 0.02) < 0.02) return -2;
  }
  (void)none;
  (void)nearest;
  return -1;
}

// from is the pose in which the whole motion began, not the previous step, so a key the board
// covered at the start stays shut for all of that motion. Otherwise the board's edge must pass the
// key's position by more than 0.05.
void StageModel::OpenKeys(StageState& s, int b, const Rigid& from, const Rigid& r, double dy) const {
  for (size_t h = 0; h < holes.size(); ++h) {
    const ModelHole& mh = holes[h];
    if (!mh.locked || !mh.hasKey || s.unlocked[h]) continue;
    if (DistanceAt(b, from, mh.keyPos, 0) < 0) continue;  // already over it: no fresh contact
    if (DistanceAt(b, r, mh.keyPos + Point2{0, dy}, 0) < -0.05) s.unlocked[h] = true;
  }
}

// Turns the board the shorter way until its centre of mass is straight below the pin or something
// blocks it. A centre level with the pin on its right has phi = 0, so diff = -90 and it turns
// clockwise by 90. The state is left alone if the board is balanced, already hangs straight or
// cannot take a first step.
void StageModel::SwingUncached(StageState& s, int b, int pivot) const {
  BoardPose start = s.boards[b];
  if (start.status == BoardStatus::Placed) {
    start.pivot = static_cast<int16_t>(pivot);
    start.turnMilli = 0;
  }
  // Poses below are expressed as Swung about the pivot so the turn applies.
  BoardPose base = start;
  base.status = BoardStatus::Swung;
  Point2 pv = PivotPoint(b, pivot);
  Rigid r0 = PoseOf(b, base);
  Point2 v = r0.Apply(boards[b].centroidLocal) - pv;
  if (v.Length() < 0.05) return;  // balanced on its pin
  double phi = std::atan2(v.y, v.x) * 180.0 / kPi;
  double diff = Normalize180(-90.0 - phi);
  if (std::abs(diff) < 1.0) return;  // already hangs straight
  // Standing on its pin: the game leaves it balanced until something nudges it, and then it may go either way.
  if (std::abs(diff) > kToppleDegrees) return;  // standing on its pin: the game leaves it balanced
  double turn0 = base.turnMilli / 1000.0;
  double sign = diff > 0 ? 1.0 : -1.0;
  bool keysPossible = boards[b].holes.size() >= 2;
  double sweep = (r0.t - pv).Length() + boards[b].radius;
  Obstacles o = Gather(s, b, base, pv, sweep, false);
  BoardPose last = base;
  double reached = 0;
  while (reached < std::abs(diff)) {
    // A turn by a moves no point of the board farther than a × sweep, so the clearance bounds the safe turn.
    BoardPose at = base;
    at.turnMilli = static_cast<int32_t>(std::lround((turn0 + sign * reached) * 1000.0));
    double clear = Clearance(s, b, PoseOf(b, at), 0, o, nullptr);
    // The clearance divided by the sweep is the safe angle in radians: 0.1 / 2 = 0.05, about 2.9
    // degrees. The minimum of 0.5 keeps the loop moving when the cautious clearance is zero or
    // below, and Blocked then tests the new pose.
    double stepDeg = std::clamp(clear / sweep * 180.0 / kPi, 0.5, kSwingStep);
    double t = std::min(reached + stepDeg, std::abs(diff));
    BoardPose pose = base;
    pose.turnMilli = static_cast<int32_t>(std::lround((turn0 + sign * t) * 1000.0));
    Rigid r = PoseOf(b, pose);
    if (Blocked(b, r, 0, o)) break;
    if (keysPossible) OpenKeys(s, b, r0, r, 0);
    last = pose;
    reached = t;
  }
  // last is the furthest pose that was not blocked, so a blocked board rests just short of the
  // obstacle.
  if (reached > 0) s.boards[b] = last;
}

namespace {
// r turned by `degrees` about a world point.
Rigid TurnAbout(const Rigid& r, Point2 pivot, double degrees) {
  double d = degrees * kPi / 180.0;
  double c = std::cos(d), sn = std::sin(d);
  Point2 off = r.t - pivot;
  Rigid out;
  out.c = c * r.c - sn * r.s;
  out.s = sn * r.c + c * r.s;
  out.t = Point2{c * off.x - sn * off.y, sn * off.x + c * off.y} + pivot;
  return out;
}
}  // namespace

// Drops the board until its bounding circle is below fallLine, turning it off single nails it
// lands on. False means it got caught; its pose is then unchanged, but locks opened on the way
// stay open in s, so Fall runs this on a copy.
bool StageModel::FallUncached(StageState& s, int b) const {
  BoardPose p = s.boards[b];
  Rigid r = PoseOf(b, p);
  const Rigid start = r;
  // Every nail the board could meet on its way down, including those it may turn onto.
  Obstacles o = Gather(s, b, p, r.t, boards[b].radius * 2, true);
  o.ignored.assign(o.nails.size(), false);
  double dy = 0;
  for (int contacts = 0; contacts < 4;) {
    // The drop needed for the top of the bounding circle to reach fallLine: a centre at y = 3 with
    // radius 1 and a line at -5 needs 9.
    double total = r.t.y + boards[b].radius - fallLine;
    if (dy >= total) break;
    int hit = Contact(b, r, dy, o);
    if (hit == -2) return false;
    if (hit == -1) {
      OpenKeys(s, b, start, r, dy);
      // Open space below: step by the clearance (at least a little, at most a fall step or two).
      double clear = Clearance(s, b, r, dy, o, nullptr);
      dy += std::clamp(clear, 0.03, 4 * kFallStep);
      continue;
    }
    // Landed on one nail: turn about it until the centre hangs below, then slide off.
    ++contacts;
    // The drop so far is folded into the pose and dy set back to 0, because the turn about the
    // nail needs the board's real position.
    Rigid here = r;
    here.t.y -= dy;
    dy = 0;
    Point2 q = o.nails[hit];
    // Without this the board would touch the same nail again at once and never slide off it.
    o.ignored[hit] = true;
    Point2 v = here.Apply(boards[b].centroidLocal) - q;
    double diff = Normalize180(-90.0 - std::atan2(v.y, v.x) * 180.0 / kPi);
    double sign = diff >= 0 ? 1.0 : -1.0;
    int steps = static_cast<int>(std::ceil(std::abs(diff) / kSwingStep));
    for (int i = 1; i <= steps; ++i) {
      // The last step is cut to the exact angle: a turn of 25 degrees in steps of 10 would go 10,
      // 20, 25.
      Rigid turned = TurnAbout(here, q, sign * std::min(i * kSwingStep, std::abs(diff)));
      if (Contact(b, turned, 0, o) != -1) return false;  // caught between two nails or on a board
      OpenKeys(s, b, start, turned, 0);
      r = turned;
    }
    if (steps == 0) r = here;
  }
  if (dy < r.t.y + boards[b].radius - fallLine) return false;  // still caught after several nails
  s.boards[b] = BoardPose{BoardStatus::Gone, -1, 0};
  return true;
}

// Rehearses a straight drop without changing the state and returns the first board that comes
// within bombRadius of the bomb. Any contact on the way down ends the search with -1, as does
// leaving the stage. If several boards are in range at the same step, the lowest index wins.
int StageModel::BombTarget(const StageState& s, int b) const {
  const BoardPose p = s.boards[b];
  const Rigid r = PoseOf(b, p);
  Obstacles o = Gather(s, b, p, r.t, boards[b].radius * 2, true);
  o.ignored.assign(o.nails.size(), false);
  const Point2 bomb = r.Apply(boards[b].bombLocal);
  const double end = r.t.y + boards[b].radius - fallLine;
  for (double dy = 0; dy <= end; dy += 0.05) {
    if (Contact(b, r, dy, o) != -1) return -1;
    const Point2 at{bomb.x, bomb.y - dy};
    for (int k = 0; k < static_cast<int>(boards.size()); ++k) {
      if (k == b || s.boards[k].status == BoardStatus::Gone || boards[k].lodged) continue;
      if ((Centre(k, s.boards[k]) - at).Length() > boards[k].radius + boards[b].bombRadius) continue;
      if (OutlineDistance(k, s.boards[k], at) < boards[b].bombRadius) return k;
    }
  }
  return -1;
}

// Replays a stored swing if this situation was met before. Otherwise the swing runs on a copy, and
// only the final pose and the newly opened locks are kept for later use.
void StageModel::Swing(StageState& s, int b, int pivot) const {
  BoardPose base = s.boards[b];
  if (base.status == BoardStatus::Placed) {
    base.pivot = static_cast<int16_t>(pivot);
    base.turnMilli = 0;
  }
  base.status = BoardStatus::Swung;
  Point2 pv = PivotPoint(b, pivot);
  double sweep = (PoseOf(b, base).t - pv).Length() + boards[b].radius;
  // The key holds the pivot and the turn so far: the same board on another pin is another situation.
  std::string key = MotionKey(s, 'S', b, base, Gather(s, b, base, pv, sweep, false));
  // The cache is written even though the method is const, so calls on one model from several
  // threads need a lock around them.
  auto it = m_motions.find(key);
  if (it == m_motions.end()) {
    StageState scratch = s;
    Motion m;
    SwingUncached(scratch, b, pivot);
    m.pose = scratch.boards[b];
    for (size_t h = 0; h < holes.size(); ++h)
      if (scratch.unlocked[h] && !s.unlocked[h]) m.opened.push_back(static_cast<int>(h));
    // Clearing before the insert bounds the memory and leaves the iterator from emplace valid for
    // the lines below.
    if (m_motions.size() > 400000) m_motions.clear();
    it = m_motions.emplace(std::move(key), std::move(m)).first;
  }
  s.boards[b] = it->second.pose;
  for (int h : it->second.opened) s.unlocked[h] = true;
}

// Works like Swing but stores failures too, so a board known to get caught is not simulated again.
// On false, s is unchanged.
bool StageModel::Fall(StageState& s, int b) const {
  const BoardPose p = s.boards[b];
  std::string key = MotionKey(s, 'F', b, p, Gather(s, b, p, PoseOf(b, p).t, boards[b].radius * 2, true));
  auto it = m_motions.find(key);
  if (it == m_motions.end()) {
    StageState scratch = s;
    Motion m;
    m.ok = FallUncached(scratch, b);
    m.pose = scratch.boards[b];
    for (size_t h = 0; h < holes.size(); ++h)
      if (scratch.unlocked[h] && !s.unlocked[h]) m.opened.push_back(static_cast<int>(h));
    if (m_motions.size() > 400000) m_motions.clear();
    it = m_motions.emplace(std::move(key), std::move(m)).first;
  }
  if (!it->second.ok) return false;
  s.boards[b] = it->second.pose;
  for (int h : it->second.opened) s.unlocked[h] = true;
  return true;
}

// Works through the boards marked dirty, lowest index first, until none is left. The result is
// false if a remaining board has no pin, meaning it was caught on its way down and rests loose.
bool StageModel::Settle(StageState& s, bool* moved, const std::vector<int>* touchedHoles) const {
  const int n = static_cast<int>(boards.size());
  // Only boards whose situation may have changed are looked at: those the touched holes pin or lie within reach
  // of, then those near a board that moved. A board's swing or fall depends only on what is within its reach.
  std::vector<char> dirty(n, touchedHoles ? 0 : 1);
  auto markNear = [&](Point2 p, double extra) {
    for (int k = 0; k < n; ++k) {
      if (s.boards[k].status == BoardStatus::Gone || dirty[k]) continue;
      if ((Centre(k, s.boards[k]) - p).Length() < 2 * boards[k].radius + extra + kNailRadius + 0.1) dirty[k] = 1;
    }
  };
  if (touchedHoles)
    for (int h : *touchedHoles) markNear(holes[h].pos, 0);
  bool any = false;
  for (int guard = 0; guard < 8 * (n + 1); ++guard) {
    int b = -1;
    for (int k = 0; k < n; ++k)
      if (dirty[k]) {
        b = k;
        break;
      }
    if (b < 0) break;
    // Cleared before the board moves, because markNear may set it again: a board that swung is
    // near its own new centre and is looked at once more, until a pass leaves it unchanged.
    dirty[b] = 0;
    BoardPose before = s.boards[b];
    if (before.status == BoardStatus::Gone) continue;
    Point2 oldCentre = Centre(b, before);
    int pins = Pins(s, b);
    // The bomb is tried before an ordinary fall, since Fall would take the board away without
    // touching the one it hits.
    if (pins == 0 && boardBombs && boards[b].bomb) {
      if (int hit = BombTarget(s, b); hit >= 0) {
        // The blast: both boards go, and the screws over the one it hit leave their holes.
        const Point2 hitCentre = Centre(hit, s.boards[hit]);
        s.boards[b] = BoardPose{BoardStatus::Gone, -1, 0};
        s.boards[hit] = BoardPose{BoardStatus::Gone, -1, 0};
        for (int h : boards[hit].holes)
          if (s.nail[h]) {
            s.nail[h] = false;
            s.passLayers[h] = 0;
            // Other boards may have hung on the same nail, so those around the emptied hole need
            // another look.
            markNear(holes[h].pos, 0);
          }
        any = true;
        markNear(oldCentre, boards[b].radius);
        markNear(hitCentre, boards[hit].radius);
        continue;
      }
    }
    if (pins == 0) {
      if (!Fall(s, b)) continue;
    } else if (pins == 1) {
      // A placed board has no pivot yet, so the one hole that still holds a nail becomes it; a
      // swung board keeps the pivot it has.
      int pivot = before.pivot;
      if (before.status == BoardStatus::Placed)
        for (int h : boards[b].holes)
          if (s.nail[h]) pivot = h;
      Swing(s, b, pivot);
    }
    if (s.boards[b] == before) continue;
    any = true;
    markNear(oldCentre, boards[b].radius);
    if (s.boards[b].status != BoardStatus::Gone) markNear(Centre(b, s.boards[b]), boards[b].radius);
  }
  if (moved) *moved = any;
  for (int k = 0; k < n; ++k)
    if (s.boards[k].status != BoardStatus::Gone && Pins(s, k) == 0) return false;
  return true;
}

// The nails that start in a board's holes are marked as passing through its layer before Settle
// runs; otherwise they would count as obstacles to other boards there. Boards starting with one
// pin or none then move at once.
StageState StageModel::Initial() const {
  StageState s;
  s.nail.assign(holes.size(), false);
  s.passLayers.assign(holes.size(), 0);
  s.unlocked.assign(holes.size(), false);
  s.boards.assign(boards.size(), BoardPose{});
  for (size_t h = 0; h < holes.size(); ++h) s.nail[h] = holes[h].nail;
  for (size_t b = 0; b < boards.size(); ++b)
    for (int h : boards[b].holes)
      if (s.nail[h]) s.passLayers[h] |= static_cast<uint8_t>(1u << (boards[b].layer & 7));
  Settle(s);
  return s;
}

// Rebuilds a model state from the positions the running game shows. Lists whose sizes do not match
// the model give nullopt, except that an empty unlocked list means no lock is open.
std::optional<StageState> StageModel::FromLive(const LiveStage& live) const {
  if (live.nail.size() != holes.size() || live.boards.size() != boards.size()) return std::nullopt;
  if (!live.unlocked.empty() && live.unlocked.size() != holes.size()) return std::nullopt;
  StageState s;
  s.nail = live.nail;
  s.unlocked = live.unlocked.empty() ? std::vector<bool>(holes.size(), false) : live.unlocked;
  s.passLayers.assign(holes.size(), 0);
  s.boards.assign(boards.size(), BoardPose{});
  for (size_t b = 0; b < boards.size(); ++b) {
    const LiveBoard& lb = live.boards[b];
    const ModelBoard& mb = boards[b];
    if (lb.gone) {
      s.boards[b] = BoardPose{BoardStatus::Gone, -1, 0};
      continue;
    }
    double turn = Normalize180(lb.rotation - mb.rotation);
    if ((lb.pos - mb.pos).Length() < 0.05 && std::abs(turn) < 1.0) continue;  // still placed
    // Swung: turning the placed board about the pivot by `turn` must put its centre where the game shows it.
    BoardPose best{BoardStatus::Gone, -1, 0};
    double bestErr = 0.15;
    for (int h : mb.holes) {
      if (!s.nail[h]) continue;
      BoardPose p{BoardStatus::Swung, static_cast<int16_t>(h), static_cast<int32_t>(std::lround(turn * 1000.0))};
      double err = (Centre(static_cast<int>(b), p) - lb.pos).Length();
      if (err < bestErr) {
        bestErr = err;
        best = p;
      }
    }
    s.boards[b] = best;
  }
  // This needs a second pass because which nails run through a board depends on the pose just
  // found for it.
  for (size_t b = 0; b < boards.size(); ++b) {
    uint8_t bit = static_cast<uint8_t>(1u << (boards[b].layer & 7));
    if (s.boards[b].status == BoardStatus::Placed) {
      for (int h : boards[b].holes)
        if (s.nail[h]) s.passLayers[h] |= bit;
    } else if (s.boards[b].status == BoardStatus::Swung) {
      s.passLayers[s.boards[b].pivot] |= bit;  // the nail it hangs on passes through it
    }
  }
  return s;
}

// True for a placed board left on one pin with its centre of mass nearly above it. Straight above
// gives phi = 90 and a difference of 180, the largest possible. The 0.05 limit matches
// SwingUncached, which treats such a board as balanced.
bool StageModel::StandsOnPin(const StageState& s, int b) const {
  const BoardPose& p = s.boards[b];
  if (p.status != BoardStatus::Placed || Pins(s, b) != 1) return false;
  for (int h : boards[b].holes)
    if (s.nail[h]) {
      Point2 v = ToWorld(b, p, boards[b].centroidLocal) - PivotPoint(b, h);
      if (v.Length() < 0.05) return false;
      double phi = std::atan2(v.y, v.x) * 180.0 / kPi;
      return std::abs(Normalize180(-90.0 - phi)) > kToppleDegrees;
    }
  return false;
}

bool StageModel::Won(const StageState& s) const {
  for (const BoardPose& p : s.boards)
    if (p.status != BoardStatus::Gone) return false;
  return true;
}

// Plays one move on a copy and leaves s as it was. nullopt covers an illegal move as well as one
// that leaves a board caught without a pin or standing on its last one.
std::optional<StageState> StageModel::Apply(const StageState& s, StageMove m) const {
  if (!WhyIllegal(s, m).empty()) return std::nullopt;
  StageState n = s;
  n.nail[m.from] = false;
  n.passLayers[m.from] = 0;
  n.nail[m.to] = true;
  // The new nail goes through each placed board that has this hole, so it must not block boards on
  // those layers. Swung boards are left out because their holes have moved away.
  uint8_t pass = 0;
  for (size_t b = 0; b < boards.size(); ++b)
    if (n.boards[b].status == BoardStatus::Placed && HasBoardHoleAt(static_cast<int>(b), m.to))
      pass |= static_cast<uint8_t>(1u << (boards[b].layer & 7));
  n.passLayers[m.to] = pass;
  // Both ends matter: the emptied hole may free a board, and the filled one may pin a board or
  // stand in its way.
  const std::vector<int> touched = {m.from, m.to};
  if (!Settle(n, nullptr, &touched)) return std::nullopt;
  // A board this move leaves standing on its one pin would tip over at the slightest nudge, either way.
  for (size_t b = 0; b < boards.size(); ++b)
    if (s.boards[b].status == BoardStatus::Placed && HasBoardHoleAt(static_cast<int>(b), m.from) &&
        StandsOnPin(n, static_cast<int>(b)))
      return std::nullopt;
  return n;
}

}  // namespace levelgen
