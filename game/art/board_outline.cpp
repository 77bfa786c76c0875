#include "game/art/board_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

bool BoardOutline::Empty() const {
  for (const auto& p : polygons)
    if (p.size() >= 3) return false;
  return true;
}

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
  const float r = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
  BoardOutline o;
  std::vector<PointF> pts;
  if (r <= 0.0f) {
    pts = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  } else {
    const int seg = std::clamp(static_cast<int>(r * 64.0f), 4, 32);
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
  o.polygons.push_back(CirclePoints(std::fabs(innerRadius), true));
  return o;
}

BoardOutline BoardOutline::FromPolygon(std::vector<PointF> points) {
  BoardOutline o;
  o.polygons.push_back(std::move(points));
  return o;
}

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
      if (theta > 2.97f || theta < 0.02f) {
        out.push_back(b);
        continue;
      }
      const float tanHalf = std::tan(theta * 0.5f);
      // Tangent distance along each edge; at most half an edge so neighbouring fillets never overlap.
      float t = radius / tanHalf;
      const float tMax = 0.5f * std::min(la, lc);
      float r = radius;
      if (t > tMax) {
        t = tMax;
        r = t * tanHalf;
      }
      const PointF p1 = b + u * t, p2 = b + v * t;
      const PointF bis = (u + v).Normalized();
      const PointF centre = b + bis * (r / std::sin(theta * 0.5f));
      const float a1 = std::atan2(p1.y - centre.y, p1.x - centre.x);
      float a2 = std::atan2(p2.y - centre.y, p2.x - centre.x);
      float sweep = a2 - a1;
      while (sweep > std::numbers::pi_v<float>) sweep -= 2 * std::numbers::pi_v<float>;
      while (sweep < -std::numbers::pi_v<float>) sweep += 2 * std::numbers::pi_v<float>;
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
