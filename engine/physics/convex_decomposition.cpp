/*
 * Splits a simple polygon outline into convex pieces with a limited number of corners. Decompose
 * cleans the outline, makes it counter-clockwise and rejects crossings; an outline that is already
 * convex and small enough is returned whole. Otherwise it clips ears into triangles, held as
 * indices into the cleaned points, and then merges neighbours across shared diagonals while the
 * result stays convex.
 */
#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kCollinear = 1e-6f;  // sine of the angle below which three points count as on one line

float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

// Turn at b on the path a → b → c: > 0 left (convex for counter-clockwise), < 0 right, 0 straight.
int Turn(Vector2 a, Vector2 b, Vector2 c) {
  Vector2 u = b - a, v = c - b;
  float cr = Vector2::Cross(u, v);
  float scale = u.Magnitude() * v.Magnitude();
  // Scaling by both edge lengths makes this a test on the sine of the angle, independent of
  // polygon size. A zero-length edge gives 0 <= 0 and counts as straight.
  if (std::fabs(cr) <= kCollinear * scale) return 0;
  return cr > 0 ? 1 : -1;
}

// Checks only the bounding box of a–b, so callers must first establish that p lies on the line.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // Proper crossing: each segment's ends lie on opposite sides of the other. The zero cases below
  // catch touching ends and collinear overlap.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  if (d1 == 0 && OnSegment(a, c, d)) return true;
  if (d2 == 0 && OnSegment(b, c, d)) return true;
  if (d3 == 0 && OnSegment(c, a, b)) return true;
  if (d4 == 0 && OnSegment(d, a, b)) return true;
  return false;
}

// p blocks the ear (a, b, c): strictly inside it, or on the new diagonal a–c (which would pinch the rest).
bool BlocksEar(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  if (p == a || p == b || p == c) return false;
  float c1 = Cross(a, b, p), c2 = Cross(b, c, p), c3 = Cross(c, a, p);
  if (c1 > 0 && c2 > 0 && c3 > 0) return true;
  return c3 == 0 && c1 > 0 && c2 > 0 ? true : (Turn(a, p, c) == 0 && OnSegment(p, a, c));
}

// Restarts after each removal because losing a corner changes its neighbours' angles. Spikes go
// too: (0,0), (2,0), (1,0) has cross product 0. The result may have fewer than 3 points.
std::vector<Vector2> DropStraight(const std::vector<Vector2>& poly) {
  std::vector<Vector2> out = poly;
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      size_t n = out.size();
      if (Turn(out[(i + n - 1) % n], out[i], out[(i + 1) % n]) == 0) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return out;
}

// Tolerates straight corners, unlike IsConvex, because merged pieces keep theirs until the final
// pass.
bool ConvexAllowStraight(const std::vector<Vector2>& poly) {
  size_t n = poly.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Turn(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n]) < 0) return false;
  return true;
}

void Fail(std::string* error, const char* why) {
  if (error) *error = why;
}

}  // namespace

// Shoelace sum, twice the area and positive when counter-clockwise: the square (0,0), (1,0),
// (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
float ConvexDecomposition::SignedArea2(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vector2::Cross(p[i], p[(i + 1) % n]);
  return a;
}

bool ConvexDecomposition::IsConvex(const std::vector<Vector2>& p) {
  size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) <= 0) return false;
  return true;
}

std::vector<Vector2> ConvexDecomposition::Clean(const std::vector<Vector2>& outline, float epsilon) {
  std::vector<Vector2> out;
  for (Vector2 p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Measures from the last point kept, not the last one read: with epsilon 0.1, x = 0, 0.06,
    // 0.12 keeps 0 and 0.12.
    if (out.empty() || Vector2::Distance(p, out.back()) > epsilon) out.push_back(p);
  }
  while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= epsilon) out.pop_back();
  return DropStraight(out);
}

bool ConvexDecomposition::SelfIntersects(const std::vector<Vector2>& p) {
  size_t n = p.size();
  if (n < 4) return false;
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  }
  return false;
}

bool ConvexDecomposition::Decompose(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces,
                                    std::string* error, int maxVertices) {
  pieces.clear();
  maxVertices = std::max(3, maxVertices);
  for (Vector2 p : outline)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      Fail(error, "a point is not a finite number");
      return false;
    }
  std::vector<Vector2> pts = Clean(outline);
  if (pts.size() < 3) {
    Fail(error, "fewer than 3 distinct, non-collinear points");
    return false;
  }
  float area2 = SignedArea2(pts);
  if (std::fabs(area2) <= 1e-12f) {
    Fail(error, "zero area");
    return false;
  }
  // Everything below relies on counter-clockwise order, where a left turn means a convex corner.
  if (area2 < 0) std::reverse(pts.begin(), pts.end());
  if (SelfIntersects(pts)) {
    Fail(error, "outline crosses or touches itself");
    return false;
  }
  // IsConvex judges one corner at a time, so a five-pointed star drawn in one stroke would pass
  // it; SelfIntersects has to run first.
  if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) {
    pieces.push_back(pts);
    return true;
  }

  // Ear clipping over indices, so that pieces can be merged along the diagonals they share.
  std::vector<std::vector<int>> polys;
  std::vector<int> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  // Each pass removes one corner or fails, so the loop ends.
  while (ring.size() > 3) {
    size_t m = ring.size();
    bool clipped = false;
    for (size_t k = 0; k < m && !clipped; ++k) {
      int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
      Vector2 a = pts[static_cast<size_t>(i0)], b = pts[static_cast<size_t>(i1)], c = pts[static_cast<size_t>(i2)];
      int turn = Turn(a, b, c);
      if (turn == 0) {  // a straight corner of what is left adds no area
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
        clipped = true;
        break;
      }
      if (turn < 0) continue;
      bool blocked = false;
      for (int r : ring) {
        if (r == i0 || r == i1 || r == i2) continue;
        if (BlocksEar(pts[static_cast<size_t>(r)], a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      // Keeps ring order, so the triangle is counter-clockwise and its diagonal runs i2→i0, while
      // the remaining ring runs i0→i2.
      polys.push_back({i0, i1, i2});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
    }
    // A full round found no ear. Pieces is still empty here, since it is filled only at the end.
    if (!clipped) {
      Fail(error, "outline could not be triangulated");
      return false;
    }
  }
  if (ring.size() == 3 && Turn(pts[static_cast<size_t>(ring[0])], pts[static_cast<size_t>(ring[1])],
                               pts[static_cast<size_t>(ring[2])]) > 0)
    polys.push_back(ring);

  auto pointsOf = [&](const std::vector<int>& idx) {
    std::vector<Vector2> out;
    out.reserve(idx.size());
    for (int i : idx) out.push_back(pts[static_cast<size_t>(i)]);
    return out;
  };

  // Hertel-Mehlhorn: drop a diagonal whenever the two pieces it separates form a convex piece small enough.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        const auto& P = polys[i];
        const auto& Q = polys[j];
        for (size_t s = 0; s < P.size() && !merged; ++s) {
          // Both pieces are counter-clockwise, so an edge a→b in P is shared only if Q holds it as
          // b→a.
          int a = P[s], b = P[(s + 1) % P.size()];
          auto qa = std::find(Q.begin(), Q.end(), b);
          if (qa == Q.end()) continue;
          size_t t = static_cast<size_t>(qa - Q.begin());
          if (Q[(t + 1) % Q.size()] != a) continue;
          // P from b round to a, then Q's corners strictly between a and b.
          std::vector<int> u;
          // With P = {0,1,2} and Q = {0,2,3}, the shared edge is a = 2, b = 0; P contributes 0, 1,
          // 2 and Q adds 3, giving {0,1,2,3}.
          for (size_t k = 0; k < P.size(); ++k) u.push_back(P[(s + 1 + k) % P.size()]);
          for (size_t k = 2; k < Q.size(); ++k) u.push_back(Q[(t + k) % Q.size()]);
          auto up = pointsOf(u);
          // The limit counts real corners only, but u keeps the straight ones so that its edges
          // still match neighbouring pieces.
          if (!ConvexAllowStraight(up) || static_cast<int>(DropStraight(up).size()) > maxVertices) continue;
          polys[i] = std::move(u);
          // Since j > i, the erase leaves polys[i] in place. Q no longer refers to the merged
          // piece, so the merged flag ends all three loops and the search restarts.
          polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }

  // Straight corners can go now that no more edges need matching; pieces left without positive
  // area are skipped.
  for (const auto& p : polys) {
    auto piece = DropStraight(pointsOf(p));
    if (piece.size() >= 3 && SignedArea2(piece) > 0) pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) {
    Fail(error, "zero area");
    return false;
  }
  return true;
}

}  // namespace engine
