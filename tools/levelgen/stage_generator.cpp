/*
 * Makes playable stages by trial: a seeded layout is drawn, written as text, validated, read back
 * and solved, and the best of the solved ones is returned. Layout does the drawing in a fixed
 * order: boards with their pins, then empty holes, then locks, then the output records. Bombs come
 * last, after the solver, because their counters depend on the length of its plan. The steps of a
 * layout share one random stream and one board model, so adding or removing a draw anywhere
 * changes what follows it for the same seed. A failed attempt is thrown away whole and the next
 * one starts from a new seed.
 */
#include "tools/levelgen/stage_generator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <cstdio>
#include <cstdlib>

#include "engine/core/random.h"
#include "tools/levelgen/board_catalogue.h"
#include "tools/levelgen/stage_model_builder.h"
#include "tools/levelgen/stage_text.h"
#include "tools/levelgen/stage_validator.h"

namespace levelgen {

namespace {

constexpr double kGrid = 0.05;
// Least distance between the centres of two holes, in world units.
constexpr double kHoleSpacing = 0.7;
constexpr double kSolidMargin = 0.08;  // a pin sits this far inside the area the shape test accepts
constexpr double kWoodDepth = 0.22;    // and this far inside the outline, so its hole shows whole
constexpr double kClear = 0.35;      // a hole that is not under a board keeps this far from its outline
constexpr double kCoverDepth = 0.2;  // a covered hole lies this far under the outline

// Rounds to the nearest multiple of kGrid: 1.23 is 24.6 steps, rounds to 25 and gives 1.25.
double Snap(double v) { return std::round(v / kGrid) * kGrid; }
float F(double v) {
  double r = Snap(v);
  return r == 0 ? 0.0f : static_cast<float>(r);  // never "-0.0" in the file
}

// One SplitMix64 step: neighbouring inputs such as levels 4 and 5 come out as unrelated 64-bit
// values.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A hole of the layout before it becomes slot and nail records. keyOffset is relative to pos and
// is meaningful only when locked is set.
struct Hole {
  Hole() = default;
  Hole(Point2 p, bool withNail = false) : pos(p), nail(withNail) {}  // NOLINT: brace lists read well here
  Point2 pos;
  bool nail = false;
  bool hidden = false;
  bool locked = false;
  bool ad = false;
  Point2 keyOffset;
};

// Builds one layout attempt.
class Layout {
 public:
  Layout(const StageRecipe& r, const StageFrame& f, uint64_t seed) : m_r(r), m_f(f), m_rng(seed) {}

  // On failure only why is written and out stays untouched. On success the object must be kept,
  // since AddBombs goes on with its holes, boards and random stream.
  bool Build(StageDescription& out, std::string& why) {
    if (!PlaceBoards()) {
      why = "boards did not fit the frame";
      return false;
    }
    PlaceEmptyHoles();
    PlaceLocks();
    Emit(out);
    return true;
  }

 private:
  int Int(int lo, int hiExclusive) { return m_rng.Range(lo, hiExclusive); }
  double Real(double lo, double hi) { return lo + (hi - lo) * m_rng.Value(); }
  bool Chance(double p) { return m_rng.Value() < p; }
  // The list must not be empty, as the index is drawn from 0 to size - 1; callers check this or
  // fill the list first. The result refers into v.
  template <class T>
  const T& Pick(const std::vector<T>& v) { return v[static_cast<size_t>(Int(0, static_cast<int>(v.size())))]; }

  // --- boards ---------------------------------------------------------------------------------------------
  struct Placed {
    const BoardKindShape* kind;
    double sx, sy;
    // Set when the board was stretched along x; Emit then also writes the kind's unstretched width
    // and height.
    bool sliced;
  };

  // Testing the outline corners is enough, because a polygon whose corners lie in a rectangle lies
  // in it entirely.
  bool FitsFrame(int b) const {
    const ModelBoard& mb = m_model.boards[b];
    for (const ShapePiece& piece : mb.shape.OutlinePieces())
      for (Point2 q : piece.polygon) {
        Point2 w = Point2::Rotate(q, mb.rotation) + mb.pos;
        if (!m_f.Inside(w.x, w.y, 0.05)) return false;
      }
    return true;
  }

  // Smallest gap between board b and any other board of its layer (negative when they overlap).
  double LayerGap(int b) const {
    // Stays at this huge value when no board of the layer is near, so a lone board passes the gap
    // test.
    double gap = 1e9;
    const ModelBoard& mb = m_model.boards[b];
    for (int o = 0; o < static_cast<int>(m_model.boards.size()); ++o) {
      if (o == b || m_model.boards[o].layer != mb.layer) continue;
      // Boards this far apart are skipped before the costly sampling; TryBoard asks for a gap of
      // just 0.15.
      if ((mb.pos - m_model.boards[o].pos).Length() > mb.radius + m_model.boards[o].radius + 0.5) continue;
      for (Point2 q : mb.outlineSamples)
        gap = std::min(gap, m_model.OutlineDistance(o, BoardPose{}, m_model.ToWorld(b, BoardPose{}, q)));
      // Both directions are sampled because a corner of one board can poke at the middle of the
      // other's side, where the other may have no sample close by.
      for (Point2 q : m_model.boards[o].outlineSamples)
        gap = std::min(gap, m_model.OutlineDistance(b, BoardPose{}, m_model.ToWorld(o, BoardPose{}, q)));
    }
    return gap;
  }

  // Adds to m_model.boards and m_placed together; the two lists must stay in step because Emit
  // reads both with one index.
  void PushBoard(const Placed& p, Point2 pos, double rot, int layer) {
    ModelBoard b;
    b.kind = p.kind->kind;
    b.shape = p.kind->shape.Scaled(p.sx, p.sy);
    b.pos = {Snap(pos.x), Snap(pos.y)};
    b.rotation = rot;
    b.layer = layer;
    m_model.boards.push_back(std::move(b));
    m_placed.push_back(p);
    FinishLast();
  }

  void FinishLast() {
    // The local-frame data (centre, radius, outline samples) depend only on kind and stretch: derive them once
    // per thread and reuse them for every try.
    ModelBoard& last = m_model.boards.back();
    const Placed& p = m_placed.back();
    // The key holds exact doubles. That works because stretch factors come from short fixed lists,
    // so the same values recur bit for bit.
    thread_local std::map<std::tuple<std::string, double, double>, ModelBoard> derived;
    auto key = std::make_tuple(last.kind, p.sx, p.sy);
    auto it = derived.find(key);
    if (it == derived.end()) {
      // Finishing a model that holds just this board avoids reworking the boards already placed.
      StageModel one;
      one.boards.push_back(last);
      one.Finish();
      it = derived.emplace(key, one.boards.back()).first;
    }
    // The cached copy still carries the pose and layer of the first board that had this key, so
    // all three must be overwritten and the placed transform rebuilt from them.
    ModelBoard done = it->second;
    done.pos = last.pos;
    done.rotation = last.rotation;
    done.layer = last.layer;
    double r = done.rotation * 3.14159265358979323846 / 180.0;
    done.placed = Rigid{std::cos(r), std::sin(r), done.pos};
    last = std::move(done);
  }

  // Leaves m_holes alone: a caller that has pinned the board must also cut the hole list back.
  void PopBoard() {
    m_model.boards.pop_back();
    m_placed.pop_back();
  }

  // World x-extent of board b in its placed pose.
  std::pair<double, double> Span(int b) const {
    double lo = 1e9, hi = -1e9;
    for (Point2 q : m_model.boards[b].outlineSamples) {
      double x = m_model.ToWorld(b, BoardPose{}, q).x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    return {lo, hi};
  }

  // Boards of one layer stand side by side, never one above another: a board falling onto another of its layer
  // would rest on it, and columns of alternating layers read well.
  bool ColumnsClear(int b) const {
    auto [lo, hi] = Span(b);
    for (int o = 0; o < static_cast<int>(m_model.boards.size()); ++o) {
      if (o == b || m_model.boards[o].layer != m_model.boards[b].layer) continue;
      auto [olo, ohi] = Span(o);
      // Two spans are apart only with at least 0.1 between them: with this board over -1 to 0, one
      // starting at 0.05 is refused and one starting at 0.15 is accepted.
      if (lo < ohi + 0.1 && olo < hi + 0.1) return false;
    }
    return true;
  }

  // The board is pushed before the tests because they work on an index into the model. A refused
  // board is popped again, so the model is unchanged when this returns false.
  bool TryBoard(const Placed& p, Point2 pos, double rot, int layer) {
    PushBoard(p, pos, rot, layer);
    int b = static_cast<int>(m_model.boards.size()) - 1;
    if (FitsFrame(b) && LayerGap(b) > 0.15 && ColumnsClear(b)) return true;
    PopBoard();
    return false;
  }

  // Random placement with rollback: one turn of the loop adds a pinned board or a mirrored pair,
  // or else restores boards and holes to what they were. False means 400 turns were not enough.
  bool PlaceBoards() {
    std::vector<const BoardKindShape*> unlocked;
    for (const BoardKindShape& k : BoardCatalogue::All())
      if (k.firstLevel <= m_r.level) unlocked.push_back(&k);
    // A few kinds per stage so it reads as one composition; the newest unlocked kind shows up often.
    std::vector<const BoardKindShape*> palette;
    // One kind for up to 2 boards, then one more per three boards, at most four: 7 boards give 3
    // kinds, 12 boards give 4.
    int kinds = std::clamp(1 + m_r.boards / 3, 1, 4);
    const BoardKindShape* newest = unlocked.front();
    for (auto* k : unlocked)
      if (k->firstLevel > newest->firstLevel) newest = k;
    if (m_r.level == 1) {
      // The first stage shows the one move: boards that hang still on a single nail.
      unlocked.clear();
      for (const char* k : {"square", "Circle400_wood"}) unlocked.push_back(BoardCatalogue::Find(k));
      newest = unlocked.front();
    }
    if (Chance(0.5)) palette.push_back(newest);
    while (static_cast<int>(palette.size()) < kinds) {
      auto* k = Pick(unlocked);
      // A repeated kind is accepted once the palette is as long as the unlocked list; otherwise a
      // stage wanting 3 kinds with 2 unlocked would loop forever.
      if (std::find(palette.begin(), palette.end(), k) == palette.end() || unlocked.size() <= palette.size())
        palette.push_back(k);
    }
    const double cx = 0, cy = (m_f.bottom + m_f.top) / 2;
    int tries = 0;
    while (static_cast<int>(m_model.boards.size()) < m_r.boards) {
      if (++tries > 400) return false;
      int index = static_cast<int>(m_model.boards.size());
      // Spreads the boards evenly from the bottom layer up: 5 boards on 2 layers get layers 0, 0,
      // 0, 1, 1.
      int layer = std::min(m_r.layers - 1, index * m_r.layers / m_r.boards);
      const BoardKindShape* kind = Pick(palette);
      Placed p{kind, 1, 1, false};
      // Crowded stages use smaller boards so that every layer still fits side by side.
      const bool crowded = m_r.boards >= 5;
      // A stretch changes x alone and leaves sy at 1, while the other branch scales both axes
      // alike.
      if (kind->stretchable && Chance(0.6)) {
        static const std::vector<double> stretch = {0.8, 1.2, 1.4};
        static const std::vector<double> stretchCrowded = {0.6, 0.7, 0.8, 1.0};
        p.sx = Pick(crowded ? stretchCrowded : stretch);
        p.sliced = true;
      } else {
        static const std::vector<double> uniform = {0.9, 1.0, 1.0, 1.1};
        static const std::vector<double> uniformCrowded = {0.7, 0.8, 0.8, 0.9};
        p.sx = p.sy = Pick(crowded ? uniformCrowded : uniform);
      }
      // Repeated values act as weights: an upright bar has 2 chances in 11, the other turns 1 in
      // 11.
      static const std::vector<double> barTurns = {0, 0, 90, 30, -30, 45, -45, 15, -15, 60, -60};
      static const std::vector<double> shapeTurns = {0, 0, 90, 180, -90, 45, -45, 30, -30};
      bool bar = kind->stretchable && kind->width > 2 * kind->height;
      double rot = Pick(bar ? barTurns : shapeTurns);
      Point2 pos{Real(m_f.left + 0.5, m_f.right - 0.5), Real(m_f.bottom + 0.5, m_f.top - 0.5)};
      if (layer > 0 && Chance(0.8)) {
        // Stack over a board below so the layers overlap.
        std::vector<int> lower;
        for (int o = 0; o < index; ++o)
          if (m_model.boards[o].layer < layer) lower.push_back(o);
        if (!lower.empty()) {
          const ModelBoard& a = m_model.boards[Pick(lower)];
          // The shift reaches up to 0.8 of the lower board's radius on each axis, so the new
          // centre lands near that board.
          pos = a.pos + Point2{Real(-a.radius, a.radius) * 0.8, Real(-a.radius, a.radius) * 0.8};
        }
      } else if (index == 0 || Chance(0.3)) {
        pos.x = cx;
      }
      // A pair needs room for two more boards and a centre at least 0.6 from the middle line,
      // since a twin of a nearly centred board would collide with it.
      bool pair = m_r.boards - index >= 2 && std::abs(Snap(pos.x)) >= 0.6 && Chance(0.75);
      const size_t holesBefore = m_holes.size();
      // The planned layer first, then the others: one of them may leave the columns clear.
      bool fitted = false;
      for (int k = 0; k < m_r.layers && !fitted; ++k) {
        // Starts at the planned layer and wraps round: with 3 layers and layer 1 planned, the
        // order is 1, 2, 0.
        int tryLayer = (layer + k) % m_r.layers;
        if (TryBoard(p, pos, rot, tryLayer)) {
          layer = tryLayer;
          fitted = true;
        }
      }
      if (!fitted) continue;
      if (!PinBoard(index)) {
        PopBoard();
        // PinBoard may have added some holes before it gave up, and this removes them.
        m_holes.resize(holesBefore);
        continue;
      }
      if (pair) {
        Point2 mirrorPos{-Snap(pos.x), Snap(pos.y)};
        double mirrorRot = -rot;
        // A mirror image of a symmetric kind is the same shape turned the other way. Other kinds
        // cannot be reflected by turning, so the twin is a half turn about the frame's centre:
        // with cy 0.1, a board at (1.2, 2.0) gets its twin at (-1.2, -1.8).
        if (!kind->mirrorSymmetric) {
          mirrorPos = {-Snap(pos.x), Snap(2 * cy - Snap(pos.y))};
          mirrorRot = rot + 180;
        }
        if (!TryBoard(p, mirrorPos, mirrorRot, layer) || !PinBoard(index + 1)) {
          // When TryBoard failed it already removed the twin; when PinBoard failed the twin is
          // still there and needs its own pop. The first board then goes too, so a pair is kept
          // whole or not at all.
          if (static_cast<int>(m_model.boards.size()) > index + 1) PopBoard();
          PopBoard();
          m_holes.resize(holesBefore);
          continue;
        }
      }
    }
    return true;
  }

  // --- holes ----------------------------------------------------------------------------------------------
  bool FarFromHoles(Point2 p, double spacing = kHoleSpacing) const {
    for (const Hole& h : m_holes)
      if ((h.pos - p).Length() < spacing) return false;
    return true;
  }

  // Distances are negative inside a shape, so a point passes when it is deep enough in both the
  // solid area and the outline.
  bool Pinnable(int b, Point2 p) const {
    return m_model.SolidDistancePlaced(b, p) <= -kSolidMargin && m_model.OutlineDistance(b, BoardPose{}, p) <= -kWoodDepth;
  }

  // -1: ambiguous (too near an outline); otherwise how many boards cover the point.
  int Coverage(Point2 p, bool requireSolid) const {
    int n = 0;
    for (int b = 0; b < static_cast<int>(m_model.boards.size()); ++b) {
      double o = m_model.OutlineDistance(b, BoardPose{}, p);
      if (o >= kClear) continue;
      if (requireSolid) {
        // With requireSolid a pin must go through each board it touches, so one board that cannot
        // take it rules the point out. Without it, lying deep enough under the outline will do.
        if (!Pinnable(b, p)) return -1;
      } else if (o > -kCoverDepth) {
        return -1;
      }
      ++n;
    }
    return n;
  }

  // Walks a 0.1 grid along the board's own axes, so candidates follow a turned board. Snapping to
  // the world grid can bring two cells to one point, hence the search for duplicates.
  std::vector<Point2> PinCandidates(int b) const {
    std::vector<Point2> out;
    const ModelBoard& mb = m_model.boards[b];
    const int n = static_cast<int>(std::ceil(mb.radius / 0.1));
    for (int iy = -n; iy <= n; ++iy)
      for (int ix = -n; ix <= n; ++ix) {
        Point2 w = Point2::Rotate({ix * 0.1, iy * 0.1}, mb.rotation) + mb.pos;
        w = {Snap(w.x), Snap(w.y)};
        if (!m_f.Inside(w.x, w.y, 0.3)) continue;
        if (!Pinnable(b, w)) continue;
        // Also drops points where Coverage gives -1, which would put the pin on the edge of
        // another board.
        if (Coverage(w, true) < 1) continue;
        if (!FarFromHoles(w)) continue;
        if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
      }
    return out;
  }

  // Pins a freshly placed board; false when it cannot be held still or spoils a hole placed before it.
  bool PinBoard(int b) {
    // Holes already under the board are counted first, and new pins are added only as far as they
    // fall short. On false, new holes may remain in m_holes for the caller to cut off.
    const ModelBoard& mb = m_model.boards[b];
    std::vector<Point2> chosen;
    for (const Hole& h : m_holes) {
      double o = m_model.OutlineDistance(b, BoardPose{}, h.pos);
      if (o >= kClear) continue;
      if (!Pinnable(b, h.pos)) return false;  // a hole on the board's edge
      if (h.nail) chosen.push_back(h.pos);                                    // a shared pin
    }
    const Point2 c = m_model.ToWorld(b, BoardPose{}, mb.centroidLocal);
    auto holdsAlone = [&](Point2 q) { return std::abs(q.x - c.x) <= 0.03 && q.y > c.y + 0.4; };
    // Larger boards may get more pins, within maxPins and a random draw: radius 1.0 allows 2, so
    // with maxPins 3 and a draw of 3 the board gets 2.
    int size = mb.radius < 0.85 ? 1 : mb.radius < 1.3 ? 2 : 3;
    int want = std::min({m_r.maxPins, size, 1 + Int(0, m_r.maxPins)});
    // A single shared pin that is not well above the centre would let the board swing, so a second
    // one is required.
    if (chosen.size() == 1 && !holdsAlone(chosen.front())) want = std::max(want, 2);
    if (static_cast<int>(chosen.size()) >= want) return true;
    std::vector<Point2> cand = PinCandidates(b);
    if (cand.empty()) return false;
    if (want == 1) {
      // One pin holds the board still only well above its centre: at the centre it balances on a point, and the
      // joint's small sideways offset would turn it over.
      std::vector<Point2> above;
      for (Point2 q : cand)
        if (holdsAlone(q)) above.push_back(q);
      if (!above.empty()) {
        m_holes.push_back({Pick(above), true});
        return true;
      }
      // No candidate holds the board alone. A small board is given up here, while a larger one is
      // held by two pins instead.
      if (size < 2) return false;
      want = 2;
    }
    if (chosen.empty()) {
      Point2 first = Pick(cand);
      chosen.push_back(first);
      m_holes.push_back({first, true});
    }
    while (static_cast<int>(chosen.size()) < want) {
      // The next pin goes far from the others, which is how a board is usually held.
      double bestD = -1;
      Point2 best;
      for (Point2 q : cand) {
        // The candidates were gathered before this board's new pins, so spacing has to be checked
        // again.
        if (!FarFromHoles(q)) continue;
        double d = 1e9;
        for (Point2 k : chosen) d = std::min(d, (q - k).Length());
        // The random extra lets nearly equal distances change places, so boards of one kind are
        // not all pinned alike.
        d += Real(0, 0.3);
        if (d > bestD) {
          bestD = d;
          best = q;
        }
      }
      // bestD is still -1 only if no candidate kept its distance from the holes.
      if (bestD < 0) return false;
      chosen.push_back(best);
      m_holes.push_back({best, true});
    }
    return true;
  }

  // Points on a 0.25 grid that are clear of the boards and of the holes so far. Later holes can
  // invalidate them, which is why AddFree tests spacing again.
  std::vector<Point2> FreeCandidates() const {
    std::vector<Point2> out;
    for (double y = m_f.bottom + 0.3; y <= m_f.top - 0.3; y += 0.25)
      for (double x = m_f.left + 0.3; x <= m_f.right - 0.3; x += 0.25) {
        Point2 p{Snap(x), Snap(y)};
        if (Coverage(p, false) == 0 && FarFromHoles(p)) out.push_back(p);
      }
    return out;
  }

  // Draws candidates until one fits, removing each drawn point so the loop ends. With mirrored set
  // it may add two holes, both with the flags of h; false means the list ran out.
  bool AddFree(Hole h, std::vector<Point2>& cand, bool mirrored) {
    while (!cand.empty()) {
      size_t i = static_cast<size_t>(Int(0, static_cast<int>(cand.size())));
      Point2 p = cand[i];
      cand.erase(cand.begin() + static_cast<long>(i));
      if (!FarFromHoles(p)) continue;
      h.pos = p;
      m_holes.push_back(h);
      // Closer to the middle line the two holes would be 0.6 apart or less, under the 0.7 spacing.
      if (mirrored && std::abs(p.x) > 0.3) {
        Point2 m{-p.x, p.y};
        if (Coverage(m, false) == 0 && FarFromHoles(m)) {
          h.pos = m;
          m_holes.push_back(h);
        }
      }
      return true;
    }
    return false;
  }

  void PlaceEmptyHoles() {
    // Covered holes first (they need the space under boards), then the room the player gets.
    std::vector<Point2> covered, hidden;
    for (double y = m_f.bottom + 0.3; y <= m_f.top - 0.3; y += 0.15)
      for (double x = m_f.left + 0.3; x <= m_f.right - 0.3; x += 0.15) {
        Point2 p{Snap(x), Snap(y)};
        // A covered hole needs only to lie under boards, while a hidden nail must also go through
        // their solid area, so the two lists differ.
        if (Coverage(p, false) >= 1) covered.push_back(p);
        if (Coverage(p, true) >= 1) hidden.push_back(p);
      }
    // One draw per wanted nail; a draw too near another hole is not repeated, so a stage can end
    // up with fewer.
    for (int i = 0; i < m_r.hiddenNails && !hidden.empty(); ++i) {
      Point2 p = Pick(hidden);
      if (!FarFromHoles(p)) continue;
      Hole h{p};
      h.hidden = true;
      m_holes.push_back(h);
    }
    // Up to three draws per wanted hole, and m_covered counts those that were placed.
    for (int i = 0; i < m_r.coveredHoles * 3 && m_covered < m_r.coveredHoles && !covered.empty(); ++i) {
      Point2 p = Pick(covered);
      if (!FarFromHoles(p)) continue;
      m_holes.push_back({p});
      ++m_covered;
    }
    std::vector<Point2> free = FreeCandidates();
    int before = static_cast<int>(m_holes.size());
    // Mirroring is allowed only while at least two holes are still wanted, so a pair cannot
    // overshoot freeHoles.
    while (static_cast<int>(m_holes.size()) - before < m_r.freeHoles && !free.empty())
      AddFree(Hole{}, free, m_r.freeHoles - (static_cast<int>(m_holes.size()) - before) >= 2);
    // These nails sit where no board is, so they hold nothing and merely fill a hole.
    for (int i = 0; i < m_r.decoyNails && !free.empty(); ++i) AddFree(Hole{{}, true}, free, false);
    for (int i = 0; i < m_r.adHoles && !free.empty(); ++i) {
      Hole h;
      h.ad = true;
      AddFree(h, free, false);
    }
  }

  // Joins a random plain hole to a key near a random board. A lock whose key finds no place in 12
  // tries is left out, so recipe.locks is an upper limit.
  void PlaceLocks() {
    for (int i = 0; i < m_r.locks; ++i) {
      std::vector<int> lockable;
      for (int h = 0; h < static_cast<int>(m_holes.size()); ++h)
        if (!m_holes[h].locked && !m_holes[h].ad && !m_holes[h].hidden) lockable.push_back(h);
      if (lockable.empty() || m_model.boards.empty()) return;
      int h = Pick(lockable);
      // The key lies below a board, where that board passes when it falls.
      int b = Int(0, static_cast<int>(m_model.boards.size()));
      const ModelBoard& mb = m_model.boards[b];
      Point2 c = m_model.ToWorld(b, BoardPose{}, mb.centroidLocal);
      double low = c.y;
      // The lowest outline sample in world space marks the underside of the board; the key goes
      // 0.45 to 1.65 below it.
      for (Point2 q : mb.outlineSamples) low = std::min(low, m_model.ToWorld(b, BoardPose{}, q).y);
      bool placed = false;
      for (int t = 0; t < 12 && !placed; ++t) {
        Point2 k{Snap(c.x + Real(-0.2, 0.2)), Snap(low - 0.45 - Real(0, 1.2))};
        if (!m_f.Inside(k.x, k.y, 0.3) || !FarFromHoles(k, 0.5)) continue;
        bool clear = true;
        for (int o = 0; o < static_cast<int>(m_model.boards.size()); ++o)
          if (m_model.OutlineDistance(o, BoardPose{}, k) < 0.3) clear = false;
        if (!clear) continue;
        m_holes[h].locked = true;
        // The key is stored relative to its hole: a hole at (1, 2) with a key at (0.5, -1) gets
        // (-0.5, -3).
        m_holes[h].keyOffset = {Snap(k.x - m_holes[h].pos.x), Snap(k.y - m_holes[h].pos.y)};
        if (m_holes[h].keyOffset == Point2{0, 0}) m_holes[h].keyOffset = {0, -0.05};
        placed = true;
      }
    }
  }

  // Looks for a place clear of boards, holes and the spots given out before. After 60 misses it
  // returns the bottom middle of the frame.
  Point2 FreeSpot(double clearance) {
    for (int t = 0; t < 60; ++t) {
      Point2 p{Snap(Real(m_f.left + 0.4, m_f.right - 0.4)), Snap(Real(m_f.bottom + 0.4, m_f.top - 0.4))};
      if (!FarFromHoles(p, 0.6)) continue;
      bool ok = true;
      for (int b = 0; b < static_cast<int>(m_model.boards.size()); ++b)
        if (m_model.OutlineDistance(b, BoardPose{}, p) < clearance) ok = false;
      for (Point2 q : m_spots)
        if ((q - p).Length() < 0.8) ok = false;
      if (ok) {
        m_spots.push_back(p);
        return p;
      }
    }
    return {0, m_f.bottom + 0.4};
  }

  // --- output ---------------------------------------------------------------------------------------------
  void Emit(StageDescription& out) {
    static const char* kMaterials[] = {"wood_light", "wood_honey", "wood_red", "wood_dark", "wood_green",
                                       "wood_blue"};
    // The random start varies the colours between stages, and layers step by two: start 4, layer 1
    // and an odd firstLevel give 7, which wraps to 1, wood_honey.
    int tint = Int(0, 6);
    for (size_t b = 0; b < m_model.boards.size(); ++b) {
      const ModelBoard& mb = m_model.boards[b];
      const Placed& p = m_placed[b];
      StageBoard sb;
      sb.kind = mb.kind;
      sb.record.pos = {F(mb.pos.x), F(mb.pos.y), 0};
      sb.record.scale = {static_cast<float>(p.sx), static_cast<float>(p.sy), 1};
      sb.record.rot = {0, 0, static_cast<float>(mb.rotation)};
      sb.record.layer = mb.layer;
      sb.record.material = kMaterials[(tint + mb.layer * 2 + (p.kind->firstLevel % 2)) % 6];
      if (p.sliced) sb.record.sliced = {static_cast<float>(p.kind->width), static_cast<float>(p.kind->height)};
      out.boards.push_back(sb);
    }
    if (m_r.boardBomb && !out.boards.empty()) {
      // A bomb on a board: local position at the board's area centre, sized about half a unit in the world.
      int b = Int(0, static_cast<int>(out.boards.size()));
      StageBoard& sb = out.boards[b];
      const ModelBoard& mb = m_model.boards[b];
      sb.record.bomb = 1;
      // centroidLocal belongs to the stretched shape, while the record is scaled by the board, so
      // the scale is divided out: 0.28 at scale 1.4 is written as 0.2.
      sb.record.bombPosition = {F(mb.centroidLocal.x / sb.record.scale.x), F(mb.centroidLocal.y / sb.record.scale.y),
                                0};
      sb.record.boomScale = {static_cast<float>(0.5 / sb.record.scale.x),
                             static_cast<float>(0.5 / sb.record.scale.y), 1};
    }
    // Holes read top to bottom, left to right, so hole ids in moves follow the picture.
    std::stable_sort(m_holes.begin(), m_holes.end(), [](const Hole& a, const Hole& b) {
      if (a.pos.y != b.pos.y) return a.pos.y > b.pos.y;
      return a.pos.x < b.pos.x;
    });
    for (const Hole& h : m_holes) {
      game::Slot s;
      s.pos = {F(h.pos.x), F(h.pos.y), 0};
      s.scale = {1, 1, 1};
      s.hasNail = h.nail;
      s.hasLock = h.locked;
      s.hasLockAds = h.ad;
      if (h.locked) s.positionKey = {F(h.keyOffset.x), F(h.keyOffset.y), 0};
      out.slots.push_back(s);
      // A nail is a separate record tied to its slot by position alone, so both must use the same
      // rounded value.
      if (h.nail) {
        game::Nail n;
        n.pos = s.pos;
        n.scale = {1, 1, 1};
        out.nails.push_back(n);
      }
      if (h.hidden) {
        game::Nail n;
        n.pos = s.pos;
        n.scale = {1, 1, 1};
        out.hiddenNails.push_back(n);
      }
    }
    out.bg = game::Bg{{0, 0, 0}, {1, 1, 1}, {0, 0, 0}};
  }

 public:
  /// Adds the bombs once the plan length is known.
  void AddBombs(StageDescription& out, int planMoves) {
    if (m_r.moveBomb) {
      game::Boom b;
      Point2 p = FreeSpot(0.4);
      b.pos = {F(p.x), F(p.y), 0};
      b.scale = {1, 1, 1};
      b.type = "Move";
      // The counter is the plan length plus the curve's slack, which takes a random step of 0, 1
      // or 2.
      b.Alive = planMoves + DifficultyCurve::MoveBombSlack(m_r.level, Int(0, 3));
      out.booms.push_back(b);
    }
    if (m_r.timeBomb) {
      game::Boom b;
      Point2 p = FreeSpot(0.4);
      b.pos = {F(p.x), F(p.y), 0};
      b.scale = {1, 1, 1};
      b.type = "Timer";
      b.TimeDeath = DifficultyCurve::TimeBombSeconds(m_r.level, m_r.stage, planMoves);
      out.booms.push_back(b);
    }
  }

 private:
  // Recipe and frame are held by reference and must outlive the Layout; in Generate both do.
  const StageRecipe& m_r;
  const StageFrame& m_f;
  engine::Random::Stream m_rng;
  StageModel m_model;
  std::vector<Placed> m_placed;
  std::vector<Hole> m_holes;
  // Bomb places handed out so far, kept 0.8 apart by FreeSpot.
  std::vector<Point2> m_spots;
  int m_covered = 0;
};

}  // namespace

// The same four inputs give the same seed. Stage and attempt are shifted to separate bits so that
// stage 1, attempt 0 differs from stage 0, attempt 1. Generate adds 100000 per reroll to the
// attempt: reroll 2, attempt 5 uses 200005.
uint64_t StageGenerator::AttemptSeed(uint64_t base, int level, int stage, int attempt) {
  return Mix(Mix(Mix(base) ^ static_cast<uint64_t>(level)) ^ (static_cast<uint64_t>(stage) << 32) ^
             (static_cast<uint64_t>(attempt) << 40));
}

// Plan length plus weighted extras. With 10 moves, 3 layers, 2 mechanics, 1023 expanded states and
// 2 first choices: 10 + 3 + 1.6 + 5 + 1 = 20.6. The added ones keep the logarithm and the division
// defined at zero.
double StageGenerator::Score(const GeneratedStage& g) {
  int mechanics = g.hiddenNails + g.locks + g.adHoles + g.moveBombs + g.timeBombs + g.boardBombs;
  double effort = std::log2(1.0 + static_cast<double>(g.solverExpanded));
  double tight = 3.0 / (1.0 + g.initialChoices);
  return static_cast<double>(g.solution.size()) + 1.5 * (g.layers - 1) + 0.8 * mechanics + 0.5 * effort + tight;
}

// Returns the best solved stage, or nothing after maxAttempts failures; error is written only in
// that case and may be null. The result can still score below minScore when no attempt beat it.
std::optional<GeneratedStage> StageGenerator::Generate(const StageRecipe& recipe, int fileNumber,
                                                       const GeneratorOptions& options, double minScore,
                                                       std::string* error) {
  const StageFrame frame = StageFrame::ForLevel(fileNumber);
  std::optional<GeneratedStage> best;
  int solved = 0;
  std::string lastProblem = "no layout fitted";
  auto better = [&](const GeneratedStage& a, const GeneratedStage& b) {
    // Beating minScore counts before closeness to the target: with minimum 10 and target 12, a
    // score of 15 wins over 9.9 although 9.9 is nearer.
    bool aOk = a.score > minScore, bOk = b.score > minScore;
    if (aOk != bOk) return aOk;
    return std::abs(a.score - recipe.targetScore) < std::abs(b.score - recipe.targetScore);
  };
  static const bool trace = std::getenv("LEVELGEN_TRACE") != nullptr;
  for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
    // Printed at the start of the next attempt, hence attempt - 1.
    if (trace && attempt > 0)
      std::fprintf(stderr, "L%d s%d attempt %d: %s\n", recipe.level, recipe.stage, attempt - 1, lastProblem.c_str());
    // A reroll moves the whole run of attempts onto seeds no earlier run used.
    uint64_t seed = AttemptSeed(options.seed, recipe.level, recipe.stage, attempt + options.reroll * 100000);
    Layout layout(recipe, frame, seed);
    StageDescription desc;
    if (!layout.Build(desc, lastProblem)) continue;
    // Prove what will be shipped: the text read back, not the generator's own picture of it.
    std::string text = StageText::Write(desc);
    ValidationReport report = StageValidator::CheckText(text, frame);
    if (!report.Ok()) {
      lastProblem = "validator: " + report.errors.front();
      continue;
    }
    // The solver's model is built from the text read back, so rounding done while writing is part
    // of what gets solved.
    StageDescription back = StageText::Read(text);
    StageModel model = StageModelBuilder::Build(back, frame);
    model.boardBombs = false;  // proven without the board bombs' help
    StageState start = model.Initial();
    bool still = true;
    // A board that has already left its placed state before the first move would make the stage
    // start in motion.
    for (const BoardPose& p : start.boards)
      if (p.status != BoardStatus::Placed) still = false;
    if (!still) {
      lastProblem = "a board moves at load";
      continue;
    }
    StageSolver solver(model);
    SolverOptions so;
    so.maxExpanded = options.solverBudget;
    // Shortest plans for small stages; a weighted search keeps the larger ones quick.
    so.weight = recipe.boards <= 4 ? 1.0 : 3.0;
    SolveResult res = solver.Solve(so);
    if (!res.Solved()) {
      lastProblem = "model " + SolveResult::OutcomeName(res.outcome);
      // The dump directory is looked up only while tracing, and a file that cannot be opened is
      // skipped quietly.
      if (const char* dump = trace ? std::getenv("LEVELGEN_DUMP") : nullptr) {
        std::string path = std::string(dump) + "/L" + std::to_string(recipe.level) + "s" +
                           std::to_string(recipe.stage) + "a" + std::to_string(attempt) + ".txt";
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
          std::fwrite(text.data(), 1, text.size(), f);
          std::fclose(f);
        }
      }
      continue;
    }
    if (static_cast<int>(res.moves.size()) > options.maxMoves) {
      lastProblem = "plan too long for the countdown";
      continue;
    }
    layout.AddBombs(desc, static_cast<int>(res.moves.size()));
    GeneratedStage g;
    g.recipe = recipe;
    // The text is written a second time because desc now holds the bombs, which the first text
    // lacked.
    g.text = StageText::Write(desc);
    g.description = StageText::Read(g.text);
    g.solution = res.moves;
    g.seed = seed;
    g.attempt = attempt;
    g.reroll = options.reroll;
    g.solverExpanded = res.expanded;
    g.initialChoices = res.initialChoices;
    g.boards = static_cast<int>(desc.boards.size());
    int maxLayer = 0;
    for (const StageBoard& b : desc.boards) {
      maxLayer = std::max(maxLayer, b.record.layer);
      g.boardBombs += b.record.bomb == 1 ? 1 : 0;
    }
    // Layers count from 0, so the highest layer plus one is the number reported.
    g.layers = maxLayer + 1;
    g.holes = static_cast<int>(desc.slots.size());
    g.nails = static_cast<int>(desc.nails.size());
    g.hiddenNails = static_cast<int>(desc.hiddenNails.size());
    for (const game::Slot& s : desc.slots) {
      g.locks += s.hasLock ? 1 : 0;
      g.adHoles += s.hasLockAds ? 1 : 0;
    }
    for (const game::Boom& b : desc.booms) {
      (b.type == "Move" ? g.moveBombs : g.timeBombs)++;
      if (b.type == "Move") g.moveBombCount = b.Alive;
      else g.timeBombSeconds = b.TimeDeath;
    }
    g.score = Score(g);
    if (!best || better(g, *best)) best = g;
    // Stops once enough candidates are solved and the best beats minScore. Until both hold, the
    // search runs on to maxAttempts.
    if (++solved >= options.candidates && best->score > minScore) break;
  }
  // The reason quoted is the last one recorded, not a summary of the failed attempts.
  if (!best && error) *error = recipe.Summary() + ": no attempt gave a solvable stage (" + lastProblem + ")";
  return best;
}

}  // namespace levelgen
