#include "tools/levelgen/stage_model.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

double Normalize180(double a) {
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}
}  // namespace

void StageModel::Finish() {
  for (ModelBoard& b : boards) {
    b.centroidLocal = b.shape.Centroid();
    b.radius = b.shape.Radius();
    b.outlineSamples.clear();
    for (const ShapePiece& piece : b.shape.OutlinePieces()) {
      const auto& poly = piece.polygon;
      for (size_t i = 0; i < poly.size(); ++i) {
        Point2 a = poly[i], c = poly[(i + 1) % poly.size()];
        double len = (c - a).Length();
        int n = std::max(1, static_cast<int>(std::ceil(len / 0.15)));
        for (int k = 0; k < n; ++k) {
          Point2 q = a + (c - a) * (static_cast<double>(k) / n);
          // Points of one piece that lie inside another piece are not on the outer outline.
          if (b.shape.OutlineDistance(q) > -0.01) b.outlineSamples.push_back(q);
        }
      }
    }
  }
}

Point2 StageModel::ToWorld(int b, const BoardPose& p, Point2 local) const {
  const ModelBoard& mb = boards[b];
  Point2 w = Point2::Rotate(local, mb.rotation) + mb.pos;
  if (p.status == BoardStatus::Swung && p.pivot >= 0) {
    Point2 pivot = holes[p.pivot].pos;
    w = Point2::Rotate(w - pivot, p.turnMilli / 1000.0) + pivot;
  }
  return w;
}

Point2 StageModel::ToLocal(int b, const BoardPose& p, Point2 world) const {
  const ModelBoard& mb = boards[b];
  if (p.status == BoardStatus::Swung && p.pivot >= 0) {
    Point2 pivot = holes[p.pivot].pos;
    world = Point2::Rotate(world - pivot, -p.turnMilli / 1000.0) + pivot;
  }
  return Point2::Rotate(world - mb.pos, -mb.rotation);
}

double StageModel::OutlineDistance(int b, const BoardPose& p, Point2 world) const {
  Point2 local = ToLocal(b, p, world);
  double far = local.Length() - boards[b].radius;
  if (far > 1.0) return far;  // cheap lower bound, enough for every threshold used here
  return boards[b].shape.OutlineDistance(local);
}

double StageModel::SolidDistancePlaced(int b, Point2 world) const {
  return boards[b].shape.SolidDistance(ToLocal(b, BoardPose{}, world));
}

bool StageModel::Covers(int b, const BoardPose& p, Point2 world) const {
  return OutlineDistance(b, p, world) < kCoverReach;
}

bool StageModel::HasBoardHoleAt(int b, int h) const {
  const auto& v = boards[b].holes;
  return std::find(v.begin(), v.end(), h) != v.end();
}

int StageModel::Pins(const StageState& s, int b) const {
  const BoardPose& p = s.boards[b];
  if (p.status == BoardStatus::Gone) return 0;
  if (p.status == BoardStatus::Swung) return s.nail[p.pivot] ? 1 : 0;
  int n = 0;
  for (int h : boards[b].holes)
    if (s.nail[h]) ++n;
  return n;
}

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

bool StageModel::CanLift(const StageState& s, int h) const {
  const ModelHole& mh = holes[h];
  return s.nail[h] && !mh.adLocked && !(mh.locked && !s.unlocked[h]);
}

bool StageModel::CanReceive(const StageState& s, int h) const {
  const ModelHole& mh = holes[h];
  if (s.nail[h] || mh.adLocked || (mh.locked && !s.unlocked[h])) return false;
  for (size_t b = 0; b < boards.size(); ++b) {
    const BoardPose& p = s.boards[b];
    if (p.status == BoardStatus::Gone) continue;
    if (!Covers(static_cast<int>(b), p, mh.pos)) continue;
    if (p.status != BoardStatus::Placed || !HasBoardHoleAt(static_cast<int>(b), h)) return false;
  }
  return true;
}

std::string StageModel::WhyIllegal(const StageState& s, StageMove m) const {
  int n = static_cast<int>(holes.size());
  if (m.from < 0 || m.from >= n || m.to < 0 || m.to >= n) return "no such hole";
  if (m.from == m.to) return "same hole";
  if (!s.nail[m.from]) return "no nail in h" + std::to_string(m.from);
  if (!CanLift(s, m.from)) return "h" + std::to_string(m.from) + " is locked";
  if (s.nail[m.to]) return "h" + std::to_string(m.to) + " holds a nail";
  if (!CanReceive(s, m.to)) return "h" + std::to_string(m.to) + " is locked or covered";
  return {};
}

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

bool StageModel::Blocked(const StageState& s, int b, const BoardPose& p, double dy) const {
  const ModelBoard& mb = boards[b];
  uint8_t bit = static_cast<uint8_t>(1u << (mb.layer & 7));
  Point2 shift{0, dy};
  for (size_t h = 0; h < holes.size(); ++h) {
    if (!s.nail[h]) continue;
    if (s.passLayers[h] & bit) continue;
    if (p.status == BoardStatus::Swung && static_cast<int>(h) == p.pivot) continue;
    if (p.status == BoardStatus::Placed && HasBoardHoleAt(b, static_cast<int>(h))) continue;
    if (OutlineDistance(b, p, holes[h].pos + shift) < kNailRadius) return true;
  }
  Point2 cb = Centre(b, p) - shift;
  for (size_t o = 0; o < boards.size(); ++o) {
    if (static_cast<int>(o) == b || boards[o].layer != mb.layer) continue;
    const BoardPose& po = s.boards[o];
    if (po.status == BoardStatus::Gone) continue;
    Point2 co = Centre(static_cast<int>(o), po);
    if ((cb - co).Length() > mb.radius + boards[o].radius + 0.05) continue;
    for (Point2 q : mb.outlineSamples)
      if (OutlineDistance(static_cast<int>(o), po, ToWorld(b, p, q) - shift) < 0.02) return true;
    for (Point2 q : boards[o].outlineSamples)
      if (OutlineDistance(b, p, ToWorld(static_cast<int>(o), po, q) + shift) < 0.02) return true;
  }
  return false;
}

void StageModel::OpenKeys(StageState& s, int b, const BoardPose& from, const BoardPose& p, double dy) const {
  for (size_t h = 0; h < holes.size(); ++h) {
    const ModelHole& mh = holes[h];
    if (!mh.locked || !mh.hasKey || s.unlocked[h]) continue;
    if (OutlineDistance(b, from, mh.keyPos) < 0) continue;  // already over it: no fresh contact
    if (OutlineDistance(b, p, mh.keyPos + Point2{0, dy}) < -0.05) s.unlocked[h] = true;
  }
}

void StageModel::Swing(StageState& s, int b, int pivot) const {
  BoardPose start = s.boards[b];
  if (start.status == BoardStatus::Placed) {
    start.pivot = static_cast<int16_t>(pivot);
    start.turnMilli = 0;
  }
  // Poses below are expressed as Swung about the pivot so ToWorld applies the turn.
  BoardPose base = start;
  base.status = BoardStatus::Swung;
  Point2 pv = holes[pivot].pos;
  Point2 c = ToWorld(b, base, boards[b].centroidLocal);
  Point2 v = c - pv;
  if (v.Length() < 0.05) return;  // balanced on its pin
  double phi = std::atan2(v.y, v.x) * 180.0 / kPi;
  double diff = Normalize180(-90.0 - phi);
  if (std::abs(diff) < 1.0) return;  // already hangs straight
  double turn0 = base.turnMilli / 1000.0;
  double sign = diff > 0 ? 1.0 : -1.0;
  int steps = static_cast<int>(std::ceil(std::abs(diff) / kSwingStep));
  bool keysPossible = boards[b].holes.size() >= 2;
  BoardPose last = base;
  double reached = 0;
  for (int i = 1; i <= steps; ++i) {
    double t = std::min(i * kSwingStep, std::abs(diff));
    BoardPose pose = base;
    pose.turnMilli = static_cast<int32_t>(std::lround((turn0 + sign * t) * 1000.0));
    if (Blocked(s, b, pose, 0)) break;
    if (keysPossible) OpenKeys(s, b, base, pose, 0);
    last = pose;
    reached = t;
  }
  if (reached == 0) return;
  s.boards[b] = last;
}

bool StageModel::Fall(StageState& s, int b) const {
  BoardPose p = s.boards[b];
  double top = Centre(b, p).y + boards[b].radius;
  double total = top - fallLine;
  for (double dy = 0; dy < total + kFallStep; dy += kFallStep) {
    if (Blocked(s, b, p, dy)) return false;
    OpenKeys(s, b, p, p, dy);
  }
  s.boards[b] = BoardPose{BoardStatus::Gone, -1, 0};
  return true;
}

bool StageModel::Settle(StageState& s, bool* moved) const {
  bool any = false;
  bool pending = false;
  for (size_t pass = 0; pass <= boards.size() + 1; ++pass) {
    bool changed = false;
    pending = false;
    for (int b = 0; b < static_cast<int>(boards.size()); ++b) {
      BoardPose before = s.boards[b];
      if (before.status == BoardStatus::Gone) continue;
      int pins = Pins(s, b);
      if (pins == 0) {
        if (Fall(s, b)) changed = true;
        else pending = true;
      } else if (pins == 1) {
        int pivot = before.pivot;
        if (before.status == BoardStatus::Placed)
          for (int h : boards[b].holes)
            if (s.nail[h]) pivot = h;
        Swing(s, b, pivot);
        if (!(s.boards[b] == before)) changed = true;
      }
    }
    any = any || changed;
    if (!changed) break;
  }
  if (moved) *moved = any;
  return !pending;
}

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

bool StageModel::Won(const StageState& s) const {
  for (const BoardPose& p : s.boards)
    if (p.status != BoardStatus::Gone) return false;
  return true;
}

std::optional<StageState> StageModel::Apply(const StageState& s, StageMove m) const {
  if (!WhyIllegal(s, m).empty()) return std::nullopt;
  StageState n = s;
  n.nail[m.from] = false;
  n.passLayers[m.from] = 0;
  n.nail[m.to] = true;
  uint8_t pass = 0;
  for (size_t b = 0; b < boards.size(); ++b)
    if (n.boards[b].status == BoardStatus::Placed && HasBoardHoleAt(static_cast<int>(b), m.to))
      pass |= static_cast<uint8_t>(1u << (boards[b].layer & 7));
  n.passLayers[m.to] = pass;
  if (!Settle(n)) return std::nullopt;
  return n;
}

}  // namespace levelgen
