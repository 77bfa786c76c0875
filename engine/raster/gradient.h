#pragma once
// Gradient: colour stops along 0..1 plus the linear and radial parameter maps that paint shapes with them.

#include <vector>

#include "engine/raster/rgba.h"
#include "engine/raster/point_f.h"

namespace engine {

class Gradient {
 public:
  struct Stop {
    /// Position along the gradient, 0..1.
    float t = 0.0f;
    Rgba color;
  };

  Gradient() = default;
  /// Two-stop gradient.
  Gradient(const Rgba& from, const Rgba& to);
  explicit Gradient(std::vector<Stop> stops);

  /// Adds a stop; stops are kept sorted by position.
  Gradient& Add(float t, const Rgba& c);
  /// Colour at t (clamped to the first and last stop); interpolated in premultiplied space.
  Rgba Sample(float t) const;
  bool Empty() const { return m_stops.empty(); }

  /// Position of p along the line a→b (0 at a, 1 at b), not clamped.
  static float LinearT(PointF p, PointF a, PointF b);
  /// Distance of p from `centre` over `radius`, not clamped.
  static float RadialT(PointF p, PointF centre, float radius);

 private:
  std::vector<Stop> m_stops;
};

}  // namespace engine
