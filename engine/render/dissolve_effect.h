#pragma once
// DissolveEffect: burns a picture away along a noise field: at amount 1 it is whole, at 0 gone; in between the
// pixels whose noise lies just under the threshold glow like embers and char before they vanish.
//
// The noise is fractal value noise, rank-equalised per picture so that the visible share of pixels follows the
// amount linearly (amount 0.5 leaves half of them).

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class DissolveEffect {
 public:
  struct Settings {
    /// Colour of the burning front.
    Color edgeColor{1.0f, 0.78f, 0.25f, 1.0f};
    /// Width of the glowing band, as a share of all pixels (0..1).
    float edgeWidth = 0.08f;
    /// Seed of the noise field.
    uint32_t seed = 7;
  };

  /// Dissolves the `rect` region of a straight-alpha RGBA8 picture (`width` pixels wide) into `out`
  /// (rect.width × rect.height pixels).
  static void Apply(const uint8_t* pixels, int width, int height, const PixelRect& rect, float amount,
                    const Settings& settings, std::vector<uint8_t>& out);
  /// The equalised noise (0..1) of a region size and seed, row-major; cached for the last few sizes.
  static const std::vector<float>& Noise(int width, int height, uint32_t seed);
};

}  // namespace engine
