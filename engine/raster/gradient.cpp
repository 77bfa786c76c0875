/*
 * Maps a position to a colour by finding the two stops around it and mixing them weighted by
 * alpha. Sample depends on the stops being sorted, which the list constructor and Add ensure.
 * LinearT and RadialT turn a point into the position to sample.
 */
#include "engine/raster/gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

Gradient::Gradient(const Rgba& from, const Rgba& to) : m_stops{{0.0f, from}, {1.0f, to}} {}

Gradient::Gradient(std::vector<Stop> stops) : m_stops(std::move(stops)) {
  // A stable sort keeps stops at equal positions in the order given, which decides the two sides
  // of a hard colour step.
  std::stable_sort(m_stops.begin(), m_stops.end(), [](const Stop& a, const Stop& b) { return a.t < b.t; });
}

Gradient& Gradient::Add(float t, const Rgba& c) {
  auto it = std::upper_bound(m_stops.begin(), m_stops.end(), t, [](float v, const Stop& s) { return v < s.t; });
  m_stops.insert(it, Stop{t, c});
  return *this;
}

Rgba Gradient::Sample(float t) const {
  if (m_stops.empty()) return {0, 0, 0, 0};
  if (t <= m_stops.front().t) return m_stops.front().color;
  if (t >= m_stops.back().t) return m_stops.back().color;
  // The returns above leave t strictly between the end stops, so hi and the stop before it both
  // exist.
  auto hi = std::upper_bound(m_stops.begin(), m_stops.end(), t, [](float v, const Stop& s) { return v < s.t; });
  auto lo = hi - 1;
  const float span = hi->t - lo->t;
  const float f = span > 1e-9f ? (t - lo->t) / span : 0.0f;
  const Rgba& a = lo->color;
  const Rgba& b = hi->color;
  // Halfway from opaque red to transparent black, alpha is 0.5 and red is (1 - 0.5) / 0.5 = 1, so
  // the hue stays pure red.
  const float alpha = a.a + (b.a - a.a) * f;
  if (alpha <= 1e-6f) return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 0.0f};
  // Premultiplied interpolation: a fade to transparent keeps its hue.
  const float r = (a.r * a.a + (b.r * b.a - a.r * a.a) * f) / alpha;
  const float g = (a.g * a.a + (b.g * b.a - a.g * a.a) * f) / alpha;
  const float bl = (a.b * a.a + (b.b * b.a - a.b * a.a) * f) / alpha;
  return {r, g, bl, alpha};
}

float Gradient::LinearT(PointF p, PointF a, PointF b) {
  const PointF ab = b - a;
  const float len2 = ab.Dot(ab);
  // When a and b coincide there is no direction to project on, so the position is 0.
  return len2 > 1e-12f ? (p - a).Dot(ab) / len2 : 0.0f;
}

float Gradient::RadialT(PointF p, PointF centre, float radius) {
  return radius > 1e-9f ? (p - centre).Length() / radius : 0.0f;
}

}  // namespace engine
