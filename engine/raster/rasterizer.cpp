/*
 * Turns shapes into per-pixel coverage and merges it into a Mask through CombineCoverage. Polygons
 * take a sweep over sorted edges that gathers horizontal spans from sub-scanlines. The other fills
 * supply a signed distance function, negative inside, which FillSdf evaluates at pixel centres.
 * Both paths first limit work to a box from ClipBox, then call ApplyOutside so that Replace and
 * Intersect clear the pixels beyond it. No state survives between calls.
 */
#include "engine/raster/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Each sub-scanline contributes 1/16 of a pixel's height; raising the count refines
// near-horizontal edges at a proportional cost in crossings.
constexpr int kSubScanlines = 16;

// Ends are swapped where needed so that y0 is the top, with `dir` keeping the original direction
// for the winding count. Horizontal edges never get here, so the slope division is never by zero.
struct Edge {
  float x0, y0, x1, y1;  // y0 < y1
  float dxdy;
  int dir;  // +1 downwards in the original polygon, −1 upwards
};

struct Crossing {
  float x;
  int dir;
  bool operator<(const Crossing& o) const { return x < o.x; }
};

struct Box {
  int x0, y0, x1, y1;  // half-open pixel box, clipped
};

// The extra pixel on each side leaves room for the soft rim, which reaches half a pixel past the
// outline. A shape wholly off the mask gives an inverted or empty box; the fill loops then do
// nothing, and ApplyOutside treats every pixel as outside.
Box ClipBox(const Mask& m, float minX, float minY, float maxX, float maxY) {
  Box b{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
        static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1};
  b.x0 = std::max(0, b.x0);
  b.y0 = std::max(0, b.y0);
  b.x1 = std::min(m.Width(), b.x1);
  b.y1 = std::min(m.Height(), b.y1);
  return b;
}

// Replace and Intersect also change pixels the shape does not touch (they become 0).
void ApplyOutside(Mask& m, const Box& b, CoverOp op) {
  if (op != CoverOp::Replace && op != CoverOp::Intersect) return;
  for (int y = 0; y < m.Height(); ++y) {
    float* row = m.Row(y);
    const bool rowInside = y >= b.y0 && y < b.y1;
    for (int x = 0; x < m.Width(); ++x) {
      if (rowInside && x >= b.x0 && x < b.x1) continue;
      row[x] = 0.0f;
    }
  }
}

// Coverage falls linearly over one pixel across the outline: distance -0.5 gives 1, 0 gives 0.5,
// 0.25 gives 0.25 and 0.5 gives 0. The function must therefore return distances in pixels,
// negative inside.
template <class Sdf>
void FillSdf(Mask& m, Box b, CoverOp op, Sdf&& sdf) {
  ApplyOutside(m, b, op);
  for (int y = b.y0; y < b.y1; ++y) {
    float* row = m.Row(y);
    const float py = y + 0.5f;
    for (int x = b.x0; x < b.x1; ++x) {
      const float d = sdf(x + 0.5f, py);
      float c = 0.5f - d;
      c = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
      row[x] = CombineCoverage(row[x], c, op);
    }
  }
}

float SegmentDistance(float px, float py, PointF a, PointF b) {
  const float bax = b.x - a.x, bay = b.y - a.y;
  const float pax = px - a.x, pay = py - a.y;
  const float len2 = bax * bax + bay * bay;
  // Position of the nearest point along the segment. Clamping it to 0..1 makes distances beyond an
  // end radiate from that end, which is what rounds the caps; a zero-length segment is treated as
  // the point a.
  float t = len2 > 1e-12f ? (pax * bax + pay * bay) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = pax - bax * t, dy = pay - bay * t;
  return std::sqrt(dx * dx + dy * dy);
}

float RoundedBoxSdf(float qx, float qy, float hx, float hy, float r) {
  // Measures against a box shrunk by r, then subtracts r again to round the corners. With hx = hy
  // = 10, r = 2 and a point at (11, 0), ax = 3 and the result is 3 - 2 = 1. Inside the shrunk box
  // the larger, still negative, axis value takes over.
  const float ax = std::fabs(qx) - hx + r, ay = std::fabs(qy) - hy + r;
  const float ox = std::max(ax, 0.0f), oy = std::max(ay, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(ax, ay), 0.0f) - r;
}

}  // namespace

// All polygons feed one edge list and share one winding count, which is how an inner outline cuts
// a hole. Filling them in separate calls would lose that interaction.
void Rasterizer::FillPolygons(Mask& mask, const std::vector<Polygon>& polygons, FillRule rule, CoverOp op) {
  if (mask.Empty()) return;
  std::vector<Edge> edges;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Polygon& poly : polygons) {
    const size_t n = poly.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      const PointF a = poly[i], b = poly[(i + 1) % n];
      // Drops edges with a NaN or infinite end before they can spoil the bounds or the crossing
      // order.
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      minX = std::min({minX, a.x, b.x});
      maxX = std::max({maxX, a.x, b.x});
      minY = std::min({minY, a.y, b.y});
      maxY = std::max({maxY, a.y, b.y});
      // A horizontal edge cannot separate inside from outside along a scanline and would divide by
      // zero below; its ends have already widened the bounds.
      if (a.y == b.y) continue;
      Edge e{};
      if (a.y < b.y) e = Edge{a.x, a.y, b.x, b.y, 0.0f, 1};
      else e = Edge{b.x, b.y, a.x, a.y, 0.0f, -1};
      e.dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
      edges.push_back(e);
    }
  }
  if (edges.empty()) {
    // With no usable edges the shape is empty, so an empty box makes Replace and Intersect clear
    // the whole mask.
    ApplyOutside(mask, Box{0, 0, 0, 0}, op);
    return;
  }
  const Box box = ClipBox(mask, minX, minY, maxX, maxY);
  ApplyOutside(mask, box, op);
  // Ordering by top lets the sweep add edges by moving nextEdge forward only.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  const int w = mask.Width();
  // `acc` holds partial coverage of the pixels at span ends; `run` holds changes in full coverage,
  // summed from left to right later. A span reaching the right border writes run[w], so the
  // buffers must be longer than the row.
  std::vector<float> acc(static_cast<size_t>(w) + 2), run(static_cast<size_t>(w) + 2);
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  size_t nextEdge = 0;
  constexpr float kWeight = 1.0f / kSubScanlines;

  // Adds one sub-scanline span at constant cost, whatever its length. For 2.25 to 5.5, in units of
  // kWeight, acc[2] gains 0.75, run[3] gains 1, run[5] loses 1 and acc[5] gains 0.5: 3.25 pixels
  // in total.
  auto addSpan = [&](float xa, float xb) {
    xa = std::max(xa, 0.0f);
    xb = std::min(xb, static_cast<float>(w));
    if (xb <= xa) return;
    const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) {
      acc[ia] += (xb - xa) * kWeight;
      return;
    }
    acc[ia] += (static_cast<float>(ia + 1) - xa) * kWeight;
    run[ia + 1] += kWeight;
    run[ib] -= kWeight;
    if (ib < w) acc[ib] += (xb - static_cast<float>(ib)) * kWeight;
  };

  for (int y = box.y0; y < box.y1; ++y) {
    const float rowTop = static_cast<float>(y), rowBottom = rowTop + 1.0f;
    while (nextEdge < edges.size() && edges[nextEdge].y0 < rowBottom) active.push_back(&edges[nextEdge++]);
    // Edges starting above the first row are all picked up there, so this also discards those that
    // ended before it.
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->y1 <= rowTop; }),
                 active.end());
    if (active.empty()) continue;
    std::fill(acc.begin(), acc.end(), 0.0f);
    std::fill(run.begin(), run.end(), 0.0f);
    bool any = false;
    for (int s = 0; s < kSubScanlines; ++s) {
      // Samples the middle of each strip: in row 3 the first sample lies at 3.03125.
      const float sy = rowTop + (s + 0.5f) * kWeight;
      crossings.clear();
      // The test includes the top end and excludes the bottom, so a vertex joining two edges of
      // the same direction counts once, not twice.
      for (const Edge* e : active)
        if (sy >= e->y0 && sy < e->y1) crossings.push_back({e->x0 + (sy - e->y0) * e->dxdy, e->dir});
      if (crossings.size() < 2) continue;
      std::sort(crossings.begin(), crossings.end());
      int wind = 0;
      float start = 0.0f;
      for (const Crossing& c : crossings) {
        // EvenOdd counts crossings, while NonZero adds directions. Two nested squares drawn the
        // same way wind 1, 2, 1, 0 under NonZero, giving one span; under EvenOdd the count runs 1,
        // 2, 3, 4 and leaves the middle open.
        const bool wasInside = rule == FillRule::EvenOdd ? (wind & 1) != 0 : wind != 0;
        wind += rule == FillRule::EvenOdd ? 1 : c.dir;
        const bool isInside = rule == FillRule::EvenOdd ? (wind & 1) != 0 : wind != 0;
        if (!wasInside && isInside) start = c.x;
        else if (wasInside && !isInside) {
          addSpan(start, c.x);
          any = true;
        }
      }
    }
    if (!any) continue;
    float* row = mask.Row(y);
    float cur = 0.0f;
    for (int x = 0; x < w; ++x) {
      // The running sum restores full coverage between span ends; in the 2.25 to 5.5 example it is
      // one kWeight at pixels 3 and 4 and back to zero at 5.
      cur += run[x];
      float c = acc[x] + cur;
      if (c <= 1e-6f) continue;
      c = c > 1.0f ? 1.0f : c;
      row[x] = CombineCoverage(row[x], c, op);
    }
  }
}

void Rasterizer::FillPolygon(Mask& mask, const Polygon& polygon, FillRule rule, CoverOp op) {
  FillPolygons(mask, std::vector<Polygon>{polygon}, rule, op);
}

void Rasterizer::FillCircle(Mask& mask, PointF c, float radius, CoverOp op) {
  const Box b = ClipBox(mask, c.x - radius, c.y - radius, c.x + radius, c.y + radius);
  FillSdf(mask, b, op, [&](float px, float py) { return std::hypot(px - c.x, py - c.y) - radius; });
}

void Rasterizer::FillEllipse(Mask& mask, PointF c, float rx, float ry, float angle, CoverOp op) {
  // The larger radius bounds the ellipse at any rotation, at the price of visiting some empty
  // pixels.
  const float r = std::max(rx, ry);
  const Box b = ClipBox(mask, c.x - r, c.y - r, c.x + r, c.y + r);
  const float ca = std::cos(angle), sa = std::sin(angle);
  // Keeps the divisions in the distance function finite for flat or zero radii.
  rx = std::max(rx, 1e-4f);
  ry = std::max(ry, 1e-4f);
  FillSdf(mask, b, op, [&](float px, float py) {
    const float dx = px - c.x, dy = py - c.y;
    // Turns the point by -angle, so the ellipse can be treated as axis-aligned.
    const float qx = dx * ca + dy * sa, qy = -dx * sa + dy * ca;
    // Gradient-corrected implicit distance; exact on the curve, close nearby.
    const float k0 = std::sqrt((qx / rx) * (qx / rx) + (qy / ry) * (qy / ry));
    // k1 / k0 is the gradient length of k0, so dividing k0 - 1 by it converts to pixels. For a
    // circle of radius 4 and a point 6 away, k0 = 1.5 and k1 = 0.375, which gives 2.
    const float k1 = std::sqrt((qx / (rx * rx)) * (qx / (rx * rx)) + (qy / (ry * ry)) * (qy / (ry * ry)));
    // At the centre the gradient vanishes, so the depth to the nearest side is returned instead of
    // 0 / 0.
    if (k1 < 1e-9f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
  });
}

void Rasterizer::FillRing(Mask& mask, PointF c, float outer, float inner, CoverOp op) {
  const Box b = ClipBox(mask, c.x - outer, c.y - outer, c.x + outer, c.y + outer);
  FillSdf(mask, b, op, [&](float px, float py) {
    const float d = std::hypot(px - c.x, py - c.y);
    // The maximum intersects "within outer" with "beyond inner": for radii 10 and 6, distance 8
    // gives -2 and distance 5 gives 1.
    return std::max(d - outer, inner - d);
  });
}

void Rasterizer::FillRoundedRect(Mask& mask, float x0, float y0, float x1, float y1, float radius, CoverOp op) {
  // Corners may come in either order; swapping keeps the half sizes non-negative, which the radius
  // clamp in FillRoundedBox requires.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  FillRoundedBox(mask, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f, radius, 0.0f, op);
}

void Rasterizer::FillRoundedBox(Mask& mask, PointF c, float hx, float hy, float radius, float angle, CoverOp op) {
  radius = std::clamp(radius, 0.0f, std::min(hx, hy));
  // The half diagonal reaches the corners at any angle: half sizes 3 and 4 need 5.
  const float r = std::hypot(hx, hy);
  const Box b = ClipBox(mask, c.x - r, c.y - r, c.x + r, c.y + r);
  const float ca = std::cos(angle), sa = std::sin(angle);
  FillSdf(mask, b, op, [&](float px, float py) {
    const float dx = px - c.x, dy = py - c.y;
    return RoundedBoxSdf(dx * ca + dy * sa, -dx * sa + dy * ca, hx, hy, radius);
  });
}

void Rasterizer::FillCapsule(Mask& mask, PointF a, PointF b, float halfWidth, CoverOp op) {
  const Box box = ClipBox(mask, std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth,
                          std::max(a.x, b.x) + halfWidth, std::max(a.y, b.y) + halfWidth);
  FillSdf(mask, box, op, [&](float px, float py) { return SegmentDistance(px, py, a, b) - halfWidth; });
}

void Rasterizer::StrokePolyline(Mask& mask, const Polygon& points, float halfWidth, bool closed, CoverOp op) {
  if (points.empty()) return;
  // One point has no segment to measure against, so it is drawn as a round dot.
  if (points.size() == 1) {
    FillCircle(mask, points[0], halfWidth, op);
    return;
  }
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const PointF& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  const Box box = ClipBox(mask, minX - halfWidth, minY - halfWidth, maxX + halfWidth, maxY + halfWidth);
  // Closing adds the segment from the last point to the first: four points make four segments, or
  // three when open.
  const size_t segs = closed ? points.size() : points.size() - 1;
  // Taking the nearest segment before combining applies each pixel once. Separate capsules would
  // count their shared joints twice under Add or Subtract. Cost grows with box pixels times
  // segments.
  FillSdf(mask, box, op, [&](float px, float py) {
    float d = 1e30f;
    for (size_t i = 0; i < segs; ++i) d = std::min(d, SegmentDistance(px, py, points[i], points[(i + 1) % points.size()]));
    return d - halfWidth;
  });
}

void Rasterizer::FillArc(Mask& mask, PointF c, float radius, float halfWidth, float a0, float a1, bool roundCaps,
                         CoverOp op) {
  if (a1 < a0) std::swap(a0, a1);
  const float span = a1 - a0;
  const float mid = (a0 + a1) * 0.5f;
  const float reach = radius + halfWidth;
  const Box box = ClipBox(mask, c.x - reach, c.y - reach, c.x + reach, c.y + reach);
  const PointF capA{c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius};
  const PointF capB{c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius};
  constexpr float kPi = std::numbers::pi_v<float>;
  FillSdf(mask, box, op, [&](float px, float py) {
    const float dx = px - c.x, dy = py - c.y;
    // Measures the angle from the arc's middle and wraps it to -π..π, so one comparison with half
    // the span suffices even across the atan2 seam. For an arc from 350° to 370°, a point at 5°
    // starts at -355° and wraps to 5°, within the limit of 10°. A span of 2π or more accepts every
    // angle and yields a full ring.
    float rel = std::atan2(dy, dx) - mid;
    while (rel > kPi) rel -= 2 * kPi;
    while (rel < -kPi) rel += 2 * kPi;
    const float ringD = std::fabs(std::hypot(dx, dy) - radius) - halfWidth;
    if (std::fabs(rel) <= span * 0.5f) return ringD;
    if (roundCaps) {
      const float da = std::hypot(px - capA.x, py - capA.y), db = std::hypot(px - capB.x, py - capB.y);
      return std::min(da, db) - halfWidth;
    }
    // Flat ends: distance past the end line, combined with the ring band.
    const float endAngle = rel > 0 ? a1 : a0;
    // `dir` points along the nearer end's radius and `tangent` away from the arc, so `past` grows
    // beyond the cut. For an end at angle 0, they are (1, 0) and (0, 1).
    const PointF dir{std::cos(endAngle), std::sin(endAngle)};
    const PointF tangent = rel > 0 ? PointF{-dir.y, dir.x} : PointF{dir.y, -dir.x};
    const float past = dx * tangent.x + dy * tangent.y;
    return std::max(ringD, past);
  });
}

// The first point is not repeated, since FillPolygons joins the last back to it; a count of zero
// or less gives an empty polygon.
Rasterizer::Polygon Rasterizer::RegularPolygon(PointF c, float radius, int count, float start) {
  Polygon p;
  for (int i = 0; i < count; ++i) {
    const float a = start + 2.0f * std::numbers::pi_v<float> * i / count;
    p.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
  }
  return p;
}

Rasterizer::Polygon Rasterizer::Star(PointF c, float outer, float inner, int points, float start) {
  Polygon p;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate at half the tip spacing: 5 points give 10 vertices 36° apart,
    // with even indices on the outer radius.
    const float a = start + std::numbers::pi_v<float> * i / points;
    const float r = (i % 2 == 0) ? outer : inner;
    p.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return p;
}

}  // namespace engine
