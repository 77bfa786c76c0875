#pragma once
// DistanceField: signed Euclidean distance to the edge of a coverage mask, in pixels (positive inside,
// negative outside), with sub-pixel accuracy from the anti-aliased edge. Used for bevels, outlines,
// dilation/erosion and rounded corners.
//
// Edge pixels (0 < coverage < 1) become seeds at the point where the 0.5 iso-line crosses them, estimated
// from the coverage value and its gradient; hard edges (a covered pixel next to an empty one) seed at the
// midpoint between them. The nearest seed is then propagated with two raster sweeps over eight neighbours
// (a vector-propagation transform). That is exact up to the usual sweep errors of a fraction of a pixel far
// from the edge, which is far below what the art can show.

#include <functional>
#include <vector>

#include "engine/raster/mask.h"
#include "engine/raster/point_f.h"

namespace engine {

class DistanceField {
 public:
  DistanceField() = default;
  /// Distance of every pixel of `mask`; an empty or edge-less mask gives ±`farValue` everywhere.
  static DistanceField FromMask(const Mask& mask, float farValue = 1e6f);
  /// Field of an exact signed distance function sdf(px, py) (negative inside, pixels) at pixel centres;
  /// for shapes whose distance is known in closed form, this is cheaper and exact.
  static DistanceField FromFunction(int width, int height, const std::function<float(float, float)>& sdf);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  /// Signed distance at a pixel centre (clamped to the field's border pixels outside).
  float At(int x, int y) const;
  /// Central-difference gradient (points towards the inside, length about 1 near edges).
  PointF Gradient(int x, int y) const;
  std::vector<float>& Data() { return m_data; }
  const std::vector<float>& Data() const { return m_data; }

  /// Coverage of the shape grown by `pixels` (negative shrinks), anti-aliased.
  Mask Offset(float pixels) const;
  /// Coverage of a band `halfWidth` wide on either side of the iso-line at `offset` pixels.
  Mask Band(float offset, float halfWidth) const;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<float> m_data;
};

}  // namespace engine
