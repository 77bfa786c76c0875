/*
 * Builds repeatable 2D noise from two tables that the constructor fills from the seed and that
 * lookups only read. Chained permutation lookups turn a lattice point into a table index, and Fbm
 * layers the header's Perlin at changing scales.
 */
#include "engine/raster/noise.h"

#include <cmath>

namespace engine {

namespace {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

uint32_t Noise::Hash(uint32_t v) {
  // Xor-shifts and odd multipliers are reversible, so distinct inputs keep distinct hashes; 0 maps
  // to 0.
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  v ^= v >> 16;
  return v;
}

Noise::Noise(uint32_t seed) : m_seed(seed) {
  std::array<uint16_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint16_t>(i);
  // Fisher–Yates with the hash as the random source.
  for (int i = 255; i > 0; --i) {
    const uint32_t j = Hash(seed, static_cast<uint32_t>(i)) % static_cast<uint32_t>(i + 1);
    std::swap(p[i], p[j]);
  }
  // The second copy lets a permutation value plus a masked coordinate, at most 510, index without
  // wrapping.
  for (int i = 0; i < 512; ++i) m_perm[i] = p[i & 255];
  for (int i = 0; i < 256; ++i) m_values[i] = HashFloat(seed ^ 0xA511E9B3u, static_cast<uint32_t>(i)) * 2.0f - 1.0f;
}

float Noise::Lattice(int x, int y) const {
  // The mask also wraps negative y: a sum of -1 becomes 511, the same entry as 255.
  return (m_values[m_perm[(m_perm[x & 255] + y) & 511] & 255] + 1.0f) * 0.5f;
}

float Noise::Value(float x, float y) const {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  auto v = [&](int i, int j) { return m_values[m_perm[(m_perm[i & 255] + (j & 255)) & 511] & 255]; };
  return Lerp(Lerp(v(ix, iy), v(ix + 1, iy), tx), Lerp(v(ix, iy + 1), v(ix + 1, iy + 1), tx), ty);
}

float Noise::Fbm(float x, float y, int octaves, float lacunarity, float gain) const {
  float sum = 0.0f, amp = 1.0f, norm = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // Offset each octave so lattice zeros do not line up.
    sum += amp * Perlin(x + o * 17.13f, y + o * 31.71f);
    // Dividing by the summed amplitudes keeps the range steady: gain 0.5 over three octaves gives
    // 1.75.
    norm += amp;
    amp *= gain;
    x *= lacunarity;
    y *= lacunarity;
  }
  return norm > 0.0f ? sum / norm : 0.0f;
}

}  // namespace engine
