#pragma once
// Noise: seeded, deterministic 2D value and gradient (Perlin-style) noise with fractal sums, plus integer
// hashing for per-item random choices in art generators.

#include <array>
#include <cstdint>

namespace engine {

class Noise {
 public:
  explicit Noise(uint32_t seed = 0);

  uint32_t Seed() const { return m_seed; }
  /// Smooth value noise in −1..1 (random values on the integer lattice, quintic interpolation).
  float Value(float x, float y) const;
  /// Gradient noise in about −1..1 (zero on the lattice).
  float Perlin(float x, float y) const {
    const int ix = FastFloor(x), iy = FastFloor(y);
    const float rx = x - static_cast<float>(ix), ry = y - static_cast<float>(iy);
    const int i0 = m_perm[ix & 255], i1 = m_perm[(ix + 1) & 255];
    const int h00 = m_perm[(i0 + (iy & 255)) & 511] & 7, h01 = m_perm[(i0 + ((iy + 1) & 255)) & 511] & 7;
    const int h10 = m_perm[(i1 + (iy & 255)) & 511] & 7, h11 = m_perm[(i1 + ((iy + 1) & 255)) & 511] & 7;
    const float n00 = kGradX[h00] * rx + kGradY[h00] * ry;
    const float n10 = kGradX[h10] * (rx - 1) + kGradY[h10] * ry;
    const float n01 = kGradX[h01] * rx + kGradY[h01] * (ry - 1);
    const float n11 = kGradX[h11] * (rx - 1) + kGradY[h11] * (ry - 1);
    const float u = Fade(rx), v = Fade(ry);
    const float a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
    // Scaled so the typical range reaches about ±1.
    return 1.4142f * (a + (b - a) * v);
  }
  /// Fractal sum of Perlin octaves, normalised to about −1..1.
  float Fbm(float x, float y, int octaves, float lacunarity = 2.0f, float gain = 0.5f) const;
  /// Uniform 0..1 for an integer lattice point.
  float Lattice(int x, int y) const;

  /// A well-mixed 32-bit hash of a value.
  static uint32_t Hash(uint32_t v);
  /// Hash of a seed and an index.
  static uint32_t Hash(uint32_t seed, uint32_t index) { return Hash(seed ^ Hash(index + 0x9E3779B9u)); }
  /// Uniform 0..1 (1 excluded) from a seed and an index.
  static float HashFloat(uint32_t seed, uint32_t index) {
    return static_cast<float>(Hash(seed, index) >> 8) * (1.0f / 16777216.0f);
  }

 private:
  static int FastFloor(float v) {
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
  }
  static float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
  // Eight unit directions: enough variety for soft art noise, cheap to evaluate.
  static constexpr float kGradX[8] = {1.0f, -1.0f, 0.0f, 0.0f, 0.70710678f, -0.70710678f, 0.70710678f, -0.70710678f};
  static constexpr float kGradY[8] = {0.0f, 0.0f, 1.0f, -1.0f, 0.70710678f, 0.70710678f, -0.70710678f, -0.70710678f};

  uint32_t m_seed;
  std::array<uint16_t, 512> m_perm{};
  std::array<float, 256> m_values{};
};

}  // namespace engine
