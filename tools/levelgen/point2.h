#pragma once
// Point2: a plain 2D point of the stage model (world units, doubles so the model never fights rounding).

#include <cmath>

namespace levelgen {

struct Point2 {
  double x = 0;
  double y = 0;

  constexpr Point2 operator+(Point2 o) const { return {x + o.x, y + o.y}; }
  constexpr Point2 operator-(Point2 o) const { return {x - o.x, y - o.y}; }
  constexpr Point2 operator*(double s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Point2&) const = default;
  double Length() const { return std::sqrt(x * x + y * y); }
  static constexpr double Dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr double Cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }
  /// `p` turned by `degrees` counter-clockwise about the origin.
  static Point2 Rotate(Point2 p, double degrees) {
    double r = degrees * 3.14159265358979323846 / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
  }
};

}  // namespace levelgen
