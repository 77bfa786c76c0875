/*
 * Builds convex pieces and answers distance, overlap and area questions about them. The builders
 * and Scaled order corners counter-clockwise, which the inside tests and Clip rely on: a point is
 * inside when it is on the left of every edge. ComputeBounds must run again after pieces change,
 * because Distance and OutlineOverlaps use the stored circles to skip pieces. Area and centroid
 * come from grid sampling, so they are approximate.
 */
#include "tools/levelgen/board_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levelgen {

namespace {
constexpr int kDiscSides = 32;
constexpr double kPi = 3.14159265358979323846;

// A closed circle omits the end point, which would repeat the first. An open arc includes both
// ends: 16 sides give 17 points. All corners lie on the circle, so the polygon runs slightly
// inside it between them.
std::vector<Point2> Circle(double cx, double cy, double r, double from = 0, double to = 2 * kPi, int sides = kDiscSides,
                           bool closed = true) {
  std::vector<Point2> out;
  int n = closed ? sides : sides + 1;
  for (int i = 0; i < n; ++i) {
    double a = from + (to - from) * i / sides;
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

// Counter-clockwise order for any convex input.
std::vector<Point2> Ccw(std::vector<Point2> p) {
  // This sum is twice the signed area; only its sign matters, negative meaning clockwise.
  double area = 0;
  for (size_t i = 0; i < p.size(); ++i) area += Point2::Cross(p[i], p[(i + 1) % p.size()]);
  if (area < 0) std::reverse(p.begin(), p.end());
  return p;
}
ShapePiece Piece(std::vector<Point2> polygon, std::vector<Point2> cut = {}) {
  ShapePiece p;
  p.polygon = std::move(polygon);
  p.cut = std::move(cut);
  return p;
}
}  // namespace

// Takes the distance to the nearest edge and makes it negative when the point is right of no edge.
// For a 2 by 2 square around the origin, (0.5, 0) gives -0.5 and (2, 0) gives 1. Fewer than three
// corners count as infinitely far.
double BoardShape::PolygonDistance(const std::vector<Point2>& poly, Point2 p) {
  if (poly.size() < 3) return std::numeric_limits<double>::infinity();
  bool inside = true;
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < poly.size(); ++i) {
    Point2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Point2 e = b - a, w = p - a;
    if (Point2::Cross(e, w) < 0) inside = false;
    double len2 = Point2::Dot(e, e);
    // Clamping keeps the nearest point on the edge itself; a zero-length edge is treated as a
    // single point.
    double t = len2 > 0 ? std::clamp(Point2::Dot(w, e) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, (w - e * t).Length());
  }
  return inside ? -best : best;
}

double BoardShape::Distance(const std::vector<ShapePiece>& pieces, Point2 p) {
  double best = std::numeric_limits<double>::infinity();
  for (const ShapePiece& piece : pieces) {
    // A piece whose bounding circle is farther than the best so far cannot be nearer.
    if (piece.reach >= 0 && (p - piece.centre).Length() - piece.reach >= best) continue;
    double d = PolygonDistance(piece.polygon, p);
    // Being in the wood means inside the polygon and outside the cut, hence the maximum. At the
    // centre of a ring with radii 1 and 0.5 the values are about -1 and 0.5, so the result is 0.5:
    // in the hole.
    if (!piece.cut.empty()) d = std::max(d, -PolygonDistance(piece.cut, p));
    best = std::min(best, d);
  }
  return best;
}

// Cuts the subject by one edge of `clip` at a time, each pass feeding the next, and stops early
// once nothing is left.
std::vector<Point2> BoardShape::Clip(const std::vector<Point2>& subject, const std::vector<Point2>& clip) {
  std::vector<Point2> out = subject;
  for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
    Point2 a = clip[i], e = clip[(i + 1) % clip.size()] - a;
    std::vector<Point2> in;
    in.swap(out);
    for (size_t k = 0; k < in.size(); ++k) {
      Point2 p = in[k], q = in[(k + 1) % in.size()];
      double dp = Point2::Cross(e, p - a), dq = Point2::Cross(e, q - a);
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
  }
  return out;
}

// Pieces are tested one by one, so a single piece sharing enough area settles the answer.
bool BoardShape::OutlineOverlaps(const std::vector<Point2>& convex) const {
  if (convex.size() < 3) return false;
  auto area = [](const std::vector<Point2>& poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) a += Point2::Cross(poly[i], poly[(i + 1) % poly.size()]);
    return a * 0.5;
  };
  Point2 c;
  for (Point2 q : convex) c = c + q;
  c = c * (1.0 / convex.size());
  double r = 0;
  for (Point2 q : convex) r = std::max(r, (q - c).Length());
  // Shared area below this is a touch along an edge, which a physics query does not count either.
  constexpr double kMinArea = 1e-9;
  for (const ShapePiece& piece : OutlinePieces()) {
    // Two circles farther apart than their radii together cannot meet, which saves the clipping.
    if (piece.reach >= 0 && (c - piece.centre).Length() > piece.reach + r) continue;
    std::vector<Point2> common = Clip(piece.polygon, convex);
    double shared = common.size() < 3 ? 0.0 : area(common);
    if (shared <= kMinArea) continue;
    // The cut is convex too: what it removes from the common part is their own common part.
    if (!piece.cut.empty()) {
      std::vector<Point2> removed = Clip(common, piece.cut);
      if (removed.size() >= 3) shared -= area(removed);
    }
    if (shared > kMinArea) return true;
  }
  return false;
}

// The centre is the mean of the corners, so the circle need not be the smallest one, but it
// contains the whole polygon. Cuts only remove wood and can be ignored.
void BoardShape::ComputeBounds() {
  for (auto* pieces : {&solid, &outline})
    for (ShapePiece& piece : *pieces) {
      Point2 c;
      for (Point2 q : piece.polygon) c = c + q;
      if (!piece.polygon.empty()) c = c * (1.0 / piece.polygon.size());
      double r = 0;
      for (Point2 q : piece.polygon) r = std::max(r, (q - c).Length());
      piece.centre = c;
      piece.reach = r;
    }
}

// Cuts are stretched along with their polygons. Unequal factors turn discs into ellipses, which
// stay convex.
BoardShape BoardShape::Scaled(double sx, double sy) const {
  auto stretch = [&](std::vector<ShapePiece> pieces) {
    for (ShapePiece& piece : pieces) {
      for (Point2& q : piece.polygon) q = {q.x * sx, q.y * sy};
      for (Point2& q : piece.cut) q = {q.x * sx, q.y * sy};
      // A mirror stretch flips the winding; keep every polygon counter-clockwise.
      piece.polygon = Ccw(piece.polygon);
      if (!piece.cut.empty()) piece.cut = Ccw(piece.cut);
    }
    return pieces;
  };
  BoardShape out;
  out.solid = stretch(solid);
  out.outline = stretch(outline);
  out.ComputeBounds();
  return out;
}

double BoardShape::Radius() const {
  double r = 0;
  for (const ShapePiece& piece : OutlinePieces())
    for (Point2 q : piece.polygon) r = std::max(r, q.Length());
  return r;
}

namespace {
// Grid cells of the outline: count and sums of their centres.
struct GridSums {
  long n = 0;
  double sx = 0, sy = 0, cell = 0;
};
GridSums SampleOutline(const BoardShape& shape) {
  GridSums g;
  double r = shape.Radius();
  // Sets about 120 steps across the shape but never finer than 0.02: radius 3 gives 0.05, radius 1
  // gives 0.02. Cost therefore stays bounded for large boards.
  const double step = std::max(0.02, r / 60.0);
  g.cell = step * step;
  for (double y = -r; y <= r; y += step)
    for (double x = -r; x <= r; x += step)
      if (shape.OutlineDistance({x, y}) < 0) {
        g.sx += x;
        g.sy += y;
        ++g.n;
      }
  return g;
}
}  // namespace

Point2 BoardShape::Centroid() const {
  GridSums g = SampleOutline(*this);
  // With no cell inside the outline the origin is returned instead of dividing by zero.
  if (g.n == 0) return {};
  return {g.sx / g.n, g.sy / g.n};
}

void BoardShape::AreaAndCentroid(double* area, Point2* centroid) const {
  GridSums g = SampleOutline(*this);
  *area = g.n * g.cell;
  *centroid = g.n == 0 ? Point2{} : Point2{g.sx / g.n, g.sy / g.n};
}

ShapePiece BoardShape::Rect(double cx, double cy, double w, double h, double degrees) {
  std::vector<Point2> corners = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  // Turns the corners about the rectangle's own centre first, then moves them; the other order
  // would swing it around the board's origin.
  for (Point2& c : corners) c = Point2::Rotate(c, degrees) + Point2{cx, cy};
  return Piece(Ccw(corners));
}

ShapePiece BoardShape::Disc(double cx, double cy, double r) { return Piece(Circle(cx, cy, r)); }

ShapePiece BoardShape::Ring(double cx, double cy, double outer, double inner) {
  return Piece(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

ShapePiece BoardShape::DiscMinusDisc(double cx, double cy, double r, double cutX, double cutY, double cutR) {
  return Piece(Circle(cx, cy, r), Circle(cutX, cutY, cutR));
}

ShapePiece BoardShape::HalfDisc(double cx, double cy, double r) {
  // The last point joins back to the first along the diameter, which forms the flat side.
  return Piece(Circle(cx, cy, r, 0, kPi, kDiscSides / 2, false));
}

ShapePiece BoardShape::Polygon(std::vector<Point2> points) { return Piece(Ccw(std::move(points))); }

}  // namespace levelgen
