/*
 * Turns the name of a board kind into an outline a few units across, centred near the origin.
 * ForKind is a chain of name tests in which the first match returns, so broad tests can shadow
 * later ones, and a name that matches none gets the L shape at the end. Simple shapes come
 * straight from BoardOutline; the rest are corner lists, some built with Arc, that Poly turns into
 * an outline. Corners must follow the edge in order, since a list out of order would cross itself.
 */
#include "tools/artdump/sample_outlines.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace artdump {

using engine::PointF;
using game::BoardOutline;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Samples n + 1 points so that both end angles are included. With `a1` below `a0` the arc runs
// backwards, which the crescent needs for its inner edge. `n` must not be 0.
std::vector<PointF> Arc(PointF c, float r, float a0, float a1, int n) {
  std::vector<PointF> p;
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + (a1 - a0) * i / n;
    p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return p;
}

BoardOutline Poly(std::vector<PointF> p) { return BoardOutline::FromPolygon(std::move(p)); }

bool Has(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }

}  // namespace

BoardOutline SampleOutlines::ForKind(std::string_view kind) {
  const float t = 0.55f;  // bar thickness
  if (kind == "bar" || kind == "variation_bar" || kind == "lightbrown" || kind == "basic_wood_New")
    return BoardOutline::Rectangle(2.6f, t, t * 0.5f);
  if (kind == "wavebar" || kind == "wavy") {
    std::vector<PointF> p;
    // The upper edge runs left to right and the lower one back again, so together they form one
    // loop. The sine covers 4 pi, two full waves, and shifts both edges alike, keeping the height
    // at `t`: at i = 5 the edges lie at 0.425 and -0.125.
    for (int i = 0; i <= 40; ++i) p.push_back({-1.3f + 2.6f * i / 40, 0.15f * std::sin(i / 40.0f * 4 * kPi) + t / 2});
    for (int i = 40; i >= 0; --i) p.push_back({-1.3f + 2.6f * i / 40, 0.15f * std::sin(i / 40.0f * 4 * kPi) - t / 2});
    return Poly(p);
  }
  // The substring test is case-sensitive and takes in every name containing "Circle"; the two
  // named sizes get radius 1.0 and 0.8, the others 0.6.
  if (kind == "solidcicle" || Has(kind, "Circle") || kind == "magenta0" || kind == "orange0" || kind == "yellowrect4")
    return BoardOutline::Circle(kind == "Circle600_wood" ? 1.0f : kind == "Circle400_wood" ? 0.8f : 0.6f);
  if (kind == "cicle8") return BoardOutline::Ring(0.8f, 0.35f);
  if (kind == "shackle8") {
    // Two equal rings, one moved up and one down by half a unit, are merged by appending the
    // polygons of the second to the first.
    BoardOutline o = BoardOutline::Ring(0.55f, 0.22f);
    BoardOutline b = BoardOutline::Ring(0.55f, 0.22f);
    for (auto& poly : o.polygons)
      for (auto& p : poly) p.y += 0.5f;
    for (auto& poly : b.polygons)
      for (auto& p : poly) p.y -= 0.5f;
    o.polygons.insert(o.polygons.end(), b.polygons.begin(), b.polygons.end());
    return o;
  }
  if (kind == "halfcicle") {
    // The arc ends at (0.9, -0.3) and (-0.9, -0.3); the edge that closes the polygon between them
    // is the flat side.
    std::vector<PointF> p = Arc({0, -0.3f}, 0.9f, 0, kPi, 48);
    return Poly(p);
  }
  if (kind == "moonshaped" || kind == "moonshape2") {
    // The outer arc runs one way and a smaller arc, shifted left, runs back, so the joined list
    // goes once around the crescent. At its thickest it reaches from x 0.2 to 0.85.
    std::vector<PointF> p = Arc({0, 0}, 0.85f, -kPi * 0.62f, kPi * 0.62f, 48);
    std::vector<PointF> inner = Arc({-0.45f, 0}, 0.65f, kPi * 0.52f, -kPi * 0.52f, 48);
    p.insert(p.end(), inner.begin(), inner.end());
    return Poly(p);
  }
  if (kind == "triangle" || kind == "darkblue") return Poly({{-0.9f, -0.7f}, {0.9f, -0.7f}, {0, 0.85f}});
  if (kind == "square" || kind == "square_wood" || kind == "beigerect") return BoardOutline::Rectangle(1.3f, 1.3f, 0.08f);
  if (kind == "redrec" || kind == "paleblue" || kind == "sky0") return Poly({{-1.0f, -0.55f}, {1.1f, -0.45f}, {0.9f, 0.55f}, {-0.9f, 0.5f}});
  if (kind == "plusshaped")
    return Poly({{-t / 2, -0.9f}, {t / 2, -0.9f}, {t / 2, -t / 2}, {0.9f, -t / 2}, {0.9f, t / 2}, {t / 2, t / 2},
                 {t / 2, 0.9f}, {-t / 2, 0.9f}, {-t / 2, t / 2}, {-0.9f, t / 2}, {-0.9f, -t / 2}, {-t / 2, -t / 2}});
  // Crossbar and stem are both `t` thick; the underside of the bar lies at 0.45 - 0.55 = -0.1.
  if (kind == "tshape")
    return Poly({{-1.0f, 0.45f}, {1.0f, 0.45f}, {1.0f, 0.45f - t}, {t / 2, 0.45f - t}, {t / 2, -0.9f}, {-t / 2, -0.9f},
                 {-t / 2, 0.45f - t}, {-1.0f, 0.45f - t}});
  if (kind == "ushaped" || kind == "cshaped" || kind == "C_wood_new") {
    std::vector<PointF> p = {{-0.9f, 0.8f}, {-0.9f + t, 0.8f}, {-0.9f + t, -0.8f + t}, {0.9f - t, -0.8f + t},
                             {0.9f - t, 0.8f}, {0.9f, 0.8f}, {0.9f, -0.8f}, {-0.9f, -0.8f}};
    // One corner list serves both shapes: the others are the U after a quarter turn, which takes
    // (0.9, 0.8) to (-0.8, 0.9). The new point is built before it is assigned, so `q.y` and `q.x`
    // are still the old values.
    if (kind != "ushaped")
      for (auto& q : p) q = {-q.y, q.x};
    return Poly(p);
  }
  // The middle arm ends at x 0.5, shorter than the outer two at 0.8.
  if (kind == "eshaped" || kind == "E_wood_new" || kind == "bshape")
    return Poly({{-0.8f, -0.9f}, {0.8f, -0.9f}, {0.8f, -0.9f + t}, {-0.8f + t, -0.9f + t}, {-0.8f + t, -t / 2},
                 {0.5f, -t / 2}, {0.5f, t / 2}, {-0.8f + t, t / 2}, {-0.8f + t, 0.9f - t}, {0.8f, 0.9f - t},
                 {0.8f, 0.9f}, {-0.8f, 0.9f}});
  if (kind == "vboard" || kind == "ashape")
    return Poly({{-0.9f, 0.8f}, {-0.45f, 0.8f}, {0, -0.2f}, {0.45f, 0.8f}, {0.9f, 0.8f}, {0.2f, -0.85f}, {-0.2f, -0.85f}});
  if (kind == "yellow3" || kind == "purple0") return BoardOutline::Rectangle(2.0f, 0.7f, 0.3f);
  if (kind == "ss2pink") return BoardOutline::Rectangle(1.6f, 0.9f, 0.45f);
  // L family.
  return Poly({{-0.8f, -0.9f}, {0.9f, -0.9f}, {0.9f, -0.9f + t}, {-0.8f + t, -0.9f + t}, {-0.8f + t, 0.9f}, {-0.8f, 0.9f}});
}

}  // namespace artdump
