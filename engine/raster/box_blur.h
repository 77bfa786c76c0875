#pragma once
// BoxBlur: near-Gaussian blur by repeated running-sum box filters, linear time in the pixel count.

#include "engine/raster/mask.h"

namespace engine {

class BoxBlur {
 public:
  /// Blurs in place with standard deviation `sigma` pixels using `passes` box passes (outside counts as 0).
  static void Apply(Mask& mask, float sigma, int passes = 3);
  /// One horizontal and one vertical box pass of half-width `radius` pixels.
  static void BoxPass(Mask& mask, int radius);
};

}  // namespace engine
