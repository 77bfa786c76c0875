/*
 * Builds board shapes as lists of closed polygons whose last point joins the first without being
 * repeated. The built-in shapes run counter-clockwise with y up, and a hole runs the other way.
 * Joined() merges convex pieces into boundary loops and falls back to the separate pieces when it
 * cannot close one. Scaled() and Filleted() return changed copies, so calls can be chained;
 * filleting after scaling keeps the corner arcs circular when the two factors differ.
 */
#include "game/art/board_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace game {

namespace {
using engine::PointF;

// Enough segments that a polygon circle looks round at art resolution.
int CircleSegments(float radius) { return std::clamp(static_cast<int>(radius * 96.0f), 24, 256); }

std::vector<PointF> CirclePoints(float radius, bool clockwise) {
  std::vector<PointF> pts;
  const int n = CircleSegments(radius);
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * i / n * (clockwise ? -1.0f : 1.0f);
    pts.push_back({std::cos(a) * radius, std::sin(a) * radius});
  }
  return pts;
}
}  // namespace

// Fewer than three points enclose no area, so an outline made up of such polygons counts as empty.
bool BoardOutline::Empty() const {
  for (const auto& p : polygons)
    if (p.size() >= 3) return false;
  return true;
}

// Non-finite points are skipped, and without a usable point the box is all zeros. The first usable
// point sets all four sides; otherwise a shape spanning x = 2 to 5 would report 0 as its minimum.
void BoardOutline::Bounds(float& minX, float& minY, float& maxX, float& maxY) const {
  bool any = false;
  minX = minY = maxX = maxY = 0.0f;
  for (const auto& poly : polygons)
    for (const PointF& p : poly) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      if (!any) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
}

BoardOutline BoardOutline::Rectangle(float width, float height, float cornerRadius) {
  const float hx = std::fabs(width) * 0.5f, hy = std::fabs(height) * 0.5f;
  // Taking absolute values first keeps the upper limit from going negative, which std::clamp does
  // not allow. The radius stops at half the shorter side: a 2 by 1 board asked for 0.8 gets 0.5.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
  BoardOutline o;
  std::vector<PointF> pts;
  if (r <= 0.0f) {
    pts = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  } else {
    const int seg = std::clamp(static_cast<int>(r * 64.0f), 4, 32);
    // Lower right, upper right, upper left, lower left, matching arcs that start at -90 degrees
    // and advance a quarter turn per corner. Both arc ends are emitted, and the straight sides
    // arise from joining one arc to the next.
    const PointF centres[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    for (int c = 0; c < 4; ++c) {
      const float start = -std::numbers::pi_v<float> * 0.5f + c * std::numbers::pi_v<float> * 0.5f;
      for (int i = 0; i <= seg; ++i) {
        const float a = start + std::numbers::pi_v<float> * 0.5f * i / seg;
        pts.push_back({centres[c].x + std::cos(a) * r, centres[c].y + std::sin(a) * r});
      }
    }
  }
  o.polygons.push_back(std::move(pts));
  return o;
}

BoardOutline BoardOutline::Circle(float radius) {
  BoardOutline o;
  o.polygons.push_back(CirclePoints(std::fabs(radius), false));
  return o;
}

BoardOutline BoardOutline::Ring(float outerRadius, float innerRadius) {
  BoardOutline o;
  o.polygons.push_back(CirclePoints(std::fabs(outerRadius), false));
  // The opposite winding makes the turns cancel inside the inner circle, so it reads as a hole
  // under the nonzero rule as well as under even-odd.
  o.polygons.push_back(CirclePoints(std::fabs(innerRadius), true));
  return o;
}

BoardOutline BoardOutline::FromPolygon(std::vector<PointF> points) {
  BoardOutline o;
  o.polygons.push_back(std::move(points));
  return o;
}

// The union of convex pieces, traced as its boundary. Every edge of every piece is split where any other piece's
// edge meets it; a piece of edge is part of the boundary when the point just outside it (on its right, pieces run
// counter-clockwise) lies in no other piece. Edges two pieces share face each other and both drop out; edges two
// pieces share facing the same way are kept once. The kept pieces are chained end to start into loops, and points
// in the middle of straight runs are removed. Works in doubles with a weld distance of 1e-5 units.
BoardOutline BoardOutline::Joined(const std::vector<std::vector<PointF>>& convexPieces) {
  struct P {
    double x, y;
  };
  // Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
  // to a.
  auto cross = [](P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<std::vector<P>> polys;
  // The cleaned input, one polygon per piece. It is the answer when at most one piece survives,
  // and the fallback when tracing fails.
  BoardOutline pieces;
  for (const auto& piece : convexPieces) {
    std::vector<P> poly;
    for (const PointF& q : piece) {
      const P p{q.x, q.y};
      // Repeated points would make zero-length edges, whose direction cannot be normalised further
      // down.
      if (!poly.empty() && std::hypot(p.x - poly.back().x, p.y - poly.back().y) < 1e-7) continue;
      poly.push_back(p);
    }
    while (poly.size() > 1 && std::hypot(poly.front().x - poly.back().x, poly.front().y - poly.back().y) < 1e-7)
      poly.pop_back();
    if (poly.size() < 3) continue;
    double a = 0;
    // Twice the signed area. Pieces with almost none are dropped, and a negative sign means
    // clockwise, so the order is reversed. The inside test and the outward direction below both
    // rely on counter-clockwise pieces.
    for (size_t i = 0, n = poly.size(); i < n; ++i) a += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
    if (std::fabs(a) < 1e-12) continue;
    if (a < 0) std::reverse(poly.begin(), poly.end());
    std::vector<PointF> back;
    for (const P& p : poly) back.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    pieces.polygons.push_back(std::move(back));
    polys.push_back(std::move(poly));
  }
  if (polys.size() <= 1) return pieces;

  // Valid for convex, counter-clockwise pieces only: the point must lie to the left of every edge.
  // A point on an edge counts as outside.
  auto strictlyInside = [&](const std::vector<P>& poly, P q) {
    for (size_t i = 0, n = poly.size(); i < n; ++i)
      if (cross(poly[i], poly[(i + 1) % n], q) <= 1e-12) return false;
    return true;
  };
  // The probe steps ten times the weld distance off an edge, so that rounding within the weld
  // tolerance does not decide which side it lands on.
  constexpr double kWeld = 1e-5, kProbe = 1e-4;
  std::vector<P> verts;
  // Returns the index of an existing vertex close enough to p, or adds p. Edge ends computed from
  // different pieces thereby get the same integer, and the chaining can compare them exactly.
  auto weld = [&](P p) {
    for (size_t i = 0; i < verts.size(); ++i)
      if (std::fabs(verts[i].x - p.x) < kWeld && std::fabs(verts[i].y - p.y) < kWeld) return static_cast<int>(i);
    verts.push_back(p);
    return static_cast<int>(verts.size() - 1);
  };
  std::vector<std::pair<int, int>> kept;
  for (size_t i = 0; i < polys.size(); ++i) {
    const auto& poly = polys[i];
    for (size_t e = 0, n = poly.size(); e < n; ++e) {
      const P a = poly[e], b = poly[(e + 1) % n];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // Split positions as fractions of the way from a to b.
      std::vector<double> ts{0.0, 1.0};
      for (size_t j = 0; j < polys.size(); ++j) {
        if (j == i) continue;
        for (size_t f = 0, m = polys[j].size(); f < m; ++f) {
          const P c = polys[j][f], d = polys[j][(f + 1) % m];
          const double ex = d.x - c.x, ey = d.y - c.y;
          const double den = dx * ey - dy * ex;
          // The tolerance scales with both edge lengths, so it limits the angle between them
          // whatever the size of the pieces. For a = (0, 0), b = (4, 0), c = (1, -1), d = (1, 1):
          // den = 8, t = 0.25 and u = 0.5, so the edge is split at x = 1.
          if (std::fabs(den) > 1e-12 * std::sqrt(len2 * (ex * ex + ey * ey))) {
            const double t = ((c.x - a.x) * ey - (c.y - a.y) * ex) / den;
            const double u = ((c.x - a.x) * dy - (c.y - a.y) * dx) / den;
            if (t > 0 && t < 1 && u >= -1e-9 && u <= 1 + 1e-9) ts.push_back(t);
          } else {
            // Parallel: the other edge's ends split this one where they lie on it.
            for (const P q : {c, d}) {
              // The cross product divided by the edge length is the distance from the line, so
              // this skips ends more than 1e-9 units away from it.
              if (std::fabs(cross(a, b, q)) > 1e-9 * std::sqrt(len2)) continue;
              const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2;
              if (t > 0 && t < 1) ts.push_back(t);
            }
          }
        }
      }
      std::sort(ts.begin(), ts.end());
      const double len = std::sqrt(len2);
      const P out{dy / len, -dx / len};
      for (size_t k = 0; k + 1 < ts.size(); ++k) {
        // Also skips the empty stretches left when several edges cross at the same place.
        if ((ts[k + 1] - ts[k]) * len < kWeld) continue;
        // No other edge crosses between two neighbouring splits, so the midpoint speaks for the
        // whole stretch.
        const double tm = 0.5 * (ts[k] + ts[k + 1]);
        const P probe{a.x + dx * tm + out.x * kProbe, a.y + dy * tm + out.y * kProbe};
        bool covered = false;
        for (size_t j = 0; j < polys.size() && !covered; ++j) covered = j != i && strictlyInside(polys[j], probe);
        if (covered) continue;
        const int s0 = weld({a.x + dx * ts[k], a.y + dy * ts[k]}), s1 = weld({a.x + dx * ts[k + 1], a.y + dy * ts[k + 1]});
        if (s0 != s1 && std::find(kept.begin(), kept.end(), std::make_pair(s0, s1)) == kept.end()) kept.push_back({s0, s1});
      }
    }
  }
  // Chain the kept pieces of edge into loops.
  std::vector<bool> used(kept.size(), false);
  BoardOutline joined;
  // Each pass traces one loop. A gap enclosed by the pieces becomes a loop of its own and comes
  // out clockwise, because the kept edges have the solid on their left.
  for (size_t first = 0; first < kept.size(); ++first) {
    if (used[first]) continue;
    std::vector<int> loop;
    size_t at = first;
    while (true) {
      // Marking edges as used guarantees an end: each step consumes one, and running out without
      // reaching the start returns the separate pieces.
      used[at] = true;
      loop.push_back(kept[at].first);
      const int end = kept[at].second;
      if (end == kept[first].first) break;
      size_t nextEdge = kept.size();
      for (size_t k = 0; k < kept.size(); ++k)
        if (!used[k] && kept[k].first == end) {
          nextEdge = k;
          break;
        }
      if (nextEdge == kept.size()) return pieces;  // the boundary does not close
      at = nextEdge;
    }
    // Points in the middle of a straight run carry nothing.
    std::vector<PointF> out;
    for (size_t k = 0, n = loop.size(); k < n; ++k) {
      const P prev = verts[static_cast<size_t>(loop[(k + n - 1) % n])], here = verts[static_cast<size_t>(loop[k])],
              next = verts[static_cast<size_t>(loop[(k + 1) % n])];
      // A zero cross product alone would also match a spike that doubles back. The positive dot
      // product limits removal to points where the path carries straight on, such as (1, 0)
      // between (0, 0) and (2, 0).
      const double dot = (here.x - prev.x) * (next.x - here.x) + (here.y - prev.y) * (next.y - here.y);
      if (std::fabs(cross(prev, here, next)) < 1e-9 && dot > 0) continue;
      out.push_back({static_cast<float>(here.x), static_cast<float>(here.y)});
    }
    if (out.size() >= 3) joined.polygons.push_back(std::move(out));
  }
  return joined.Empty() ? pieces : joined;
}

// Scales about the local origin. A negative factor on just one axis mirrors the shape and reverses
// its winding.
BoardOutline BoardOutline::Scaled(float sx, float sy) const {
  BoardOutline o = *this;
  for (auto& poly : o.polygons)
    for (PointF& p : poly) {
      p.x *= sx;
      p.y *= sy;
    }
  return o;
}

BoardOutline BoardOutline::Filleted(float radius) const {
  // Written as a negation so that NaN also returns the outline unchanged.
  if (!(radius > 0.0f)) return *this;
  BoardOutline o;
  for (const auto& poly : polygons) {
    const size_t n = poly.size();
    if (n < 3) {
      o.polygons.push_back(poly);
      continue;
    }
    std::vector<PointF> out;
    for (size_t i = 0; i < n; ++i) {
      const PointF a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
      const PointF ba = a - b, bc = c - b;
      const float la = ba.Length(), lc = bc.Length();
      if (la < 1e-6f || lc < 1e-6f) continue;
      const PointF u = ba / la, v = bc / lc;
      const float cosT = std::clamp(u.Dot(v), -1.0f, 1.0f);
      const float theta = std::acos(cosT);  // interior angle between the two edges
      // Corners above about 170 degrees are nearly straight, and there u + v almost vanishes and
      // gives no usable bisector. Below about 1 degree tanHalf approaches zero. Both kinds keep
      // their sharp point.
      if (theta > 2.97f || theta < 0.02f) {
        out.push_back(b);
        continue;
      }
      const float tanHalf = std::tan(theta * 0.5f);
      // Tangent distance along each edge; at most half an edge so neighbouring fillets never overlap.
      float t = radius / tanHalf;
      // A right angle has tanHalf = 1, so radius 0.3 beside an edge of 0.4 needs t = 0.3 but is
      // held to 0.2, and the radius shrinks to 0.2 to stay tangent.
      const float tMax = 0.5f * std::min(la, lc);
      float r = radius;
      if (t > tMax) {
        t = tMax;
        r = t * tanHalf;
      }
      const PointF p1 = b + u * t, p2 = b + v * t;
      const PointF bis = (u + v).Normalized();
      // The centre lies on the bisector on the narrower side of the corner, so inward corners are
      // rounded as well.
      const PointF centre = b + bis * (r / std::sin(theta * 0.5f));
      const float a1 = std::atan2(p1.y - centre.y, p1.x - centre.x);
      float a2 = std::atan2(p2.y - centre.y, p2.x - centre.x);
      // Wrapped to half a turn at most so the arc takes the short way: from 170 to -170 degrees,
      // the sweep of -340 becomes +20.
      float sweep = a2 - a1;
      while (sweep > std::numbers::pi_v<float>) sweep -= 2 * std::numbers::pi_v<float>;
      while (sweep < -std::numbers::pi_v<float>) sweep += 2 * std::numbers::pi_v<float>;
      // Steps follow arc length: a quarter turn of radius 0.1 gets 12. The loop includes both
      // ends, so the arc meets the edges at its tangent points.
      const int steps = std::clamp(static_cast<int>(std::fabs(sweep) * r * 80.0f), 2, 24);
      for (int k = 0; k <= steps; ++k) {
        const float ang = a1 + sweep * k / steps;
        out.push_back({centre.x + std::cos(ang) * r, centre.y + std::sin(ang) * r});
      }
    }
    o.polygons.push_back(std::move(out));
  }
  return o;
}

}  // namespace game
