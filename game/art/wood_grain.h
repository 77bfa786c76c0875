#pragma once
// WoodGrain: the tinted wood colour at a point of a board — wavy late-wood rings, fine fibres and broad
// variation from seeded noise. Build once per picture and sample per pixel.

#include <cstdint>

#include "engine/raster/rgba.h"
#include "engine/raster/noise.h"

namespace game {

class WoodGrain {
 public:
  /// `grain` scales the contrast (0 plain tint, 1 normal).
  WoodGrain(const engine::Rgba& tint, uint32_t seed, float grain = 1.0f);
  /// Colour at `along` (units along the grain) and `across` (units across it).
  engine::Rgba At(float along, float across) const;

 private:
  engine::Noise m_noise;
  engine::Rgba m_tint;
  engine::Rgba m_dark;
  float m_grain;
};

}  // namespace game
