#pragma once
// PointF: a 2D point or vector in pixel or world units for the rasteriser.

#include <cmath>

namespace engine {

struct PointF {
  /// Horizontal coordinate (pixels grow to the right).
  float x = 0.0f;
  /// Vertical coordinate (pixels grow downwards).
  float y = 0.0f;

  constexpr PointF() = default;
  constexpr PointF(float px, float py) : x(px), y(py) {}

  constexpr PointF operator+(PointF o) const { return {x + o.x, y + o.y}; }
  constexpr PointF operator-(PointF o) const { return {x - o.x, y - o.y}; }
  constexpr PointF operator*(float s) const { return {x * s, y * s}; }
  constexpr PointF operator/(float s) const { return {x / s, y / s}; }
  constexpr PointF operator-() const { return {-x, -y}; }
  PointF& operator+=(PointF o) { x += o.x; y += o.y; return *this; }
  PointF& operator-=(PointF o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const PointF&) const = default;

  constexpr float Dot(PointF o) const { return x * o.x + y * o.y; }
  constexpr float Cross(PointF o) const { return x * o.y - y * o.x; }
  float Length() const { return std::sqrt(x * x + y * y); }
  PointF Normalized() const {
    const float len = Length();
    return len > 1e-12f ? PointF{x / len, y / len} : PointF{0.0f, 0.0f};
  }
  /// Rotates by `radians` (counter-clockwise in a y-up frame, clockwise on screen).
  PointF Rotated(float radians) const {
    const float c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
};

}  // namespace engine
