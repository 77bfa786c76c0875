/*
 * Computes, for a region size and seed, a noise value for each pixel, and uses it as the threshold
 * at which that pixel disappears. Noise sums four octaves of ValueNoise, replaces the values by
 * their ranks and caches the result; Apply compares each rank with the amount and writes faded,
 * tinted or empty pixels into the output.
 */
#include "engine/render/dissolve_effect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace engine {
namespace {

// The casts to unsigned make negative coordinates wrap and the products overflow in a defined way.
// The low 24 bits fit a float exactly, so the result runs from 0 to 1 inclusive.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Blends the hashes of the four surrounding lattice points, first along x, then along y. Smooth
// flattens the blend at each lattice point, so cell borders do not show as creases.
float ValueNoise(float x, float y, uint32_t seed) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = Smooth(x - xi), fy = Smooth(y - yi);
  float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

using Key = std::tuple<int, int, uint32_t>;
std::map<Key, std::vector<float>>& NoiseCache() {
  static std::map<Key, std::vector<float>> c;
  return c;
}

}  // namespace

const std::vector<float>& DissolveEffect::Noise(int width, int height, uint32_t seed) {
  Key key{width, height, seed};
  auto& cache = NoiseCache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Clearing frees every cached field, so a reference from an earlier call may end at the next
  // call with a new size or seed.
  if (cache.size() > 48) cache.clear();
  size_t n = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0);
  std::vector<float> raw(n);
  // Features about a fifth of the short side, so a board burns in a few ragged blotches.
  float cell = std::max(4.0f, std::min(width, height) / 5.0f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float v = 0, amp = 0.55f, freq = 1.0f / cell, total = 0;
      for (int o = 0; o < 4; ++o) {
        v += amp * ValueNoise(x * freq, y * freq, seed + o * 101u);
        total += amp;
        amp *= 0.5f;
        freq *= 2.0f;
      }
      // Dividing by the summed amplitudes turns the octaves into a weighted mean, which stays
      // within 0..1.
      raw[static_cast<size_t>(y) * width + x] = v / total;
    }
  // Rank equalisation: the k-th smallest value becomes k / n.
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  // Breaking ties by index gives equal values distinct ranks and the same order on every run.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return raw[a] < raw[b] || (raw[a] == raw[b] && a < b); });
  std::vector<float> eq(n);
  // Five pixels get 0, 0.25, 0.5, 0.75 and 1 in order of their raw value; a single pixel gets 0.
  for (size_t k = 0; k < n; ++k) eq[order[k]] = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
  return cache.emplace(key, std::move(eq)).first->second;
}

void DissolveEffect::Apply(const uint8_t* pixels, int width, int height, const PixelRect& rect, float amount,
                           const Settings& settings, std::vector<uint8_t>& out) {
  int w = std::max(0, rect.width), h = std::max(0, rect.height);
  // The buffer starts fully transparent, so the loop can skip pixels that are gone or outside the
  // picture. It is cleared before the source is read, so `pixels` must not point into `out`.
  out.assign(static_cast<size_t>(w) * h * 4, 0);
  if (!pixels || w == 0 || h == 0) return;
  amount = std::clamp(amount, 0.0f, 1.0f);
  const std::vector<float>& noise = Noise(w, h, settings.seed);
  float edge = std::max(settings.edgeWidth, 1e-4f);
  const float soft = 0.01f;
  Color ember = settings.edgeColor;
  Color charred{0.16f, 0.07f, 0.03f, 1.0f};
  for (int y = 0; y < h; ++y) {
    int sy = rect.y + y;
    for (int x = 0; x < w; ++x) {
      int sx = rect.x + x;
      uint8_t* d = &out[(static_cast<size_t>(y) * w + x) * 4];
      if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
      const uint8_t* s = &pixels[(static_cast<size_t>(sy) * width + sx) * 4];
      // The highest rank is exactly 1, so without this copy the last pixels would stay missing or
      // charred at full amount.
      if (amount >= 1.0f) {
        std::copy(s, s + 4, d);
        continue;
      }
      float n = noise[static_cast<size_t>(y) * w + x];
      float left = amount - n;  // > 0: still there
      if (left <= 0) continue;
      float r = s[0] / 255.0f, g = s[1] / 255.0f, b = s[2] / 255.0f;
      // Fades the front over a hundredth of the range: amount 0.5 with noise 0.495 leaves 0.005,
      // which halves the alpha.
      float a = s[3] / 255.0f * std::min(1.0f, left / soft);
      if (left < edge) {
        float t = left / edge;  // 0 at the front .. 1 where the wood is untouched
        // With an edge of 0.08, 0.02 left gives t 0.25, midway from ember to charred; 0.06 left
        // gives 0.75, midway from charred to the picture's own colour.
        Color c = t < 0.5f ? Color::Lerp(ember, charred, t * 2.0f) : Color::Lerp(charred, Color{r, g, b, 1}, (t - 0.5f) * 2.0f);
        r = c.r;
        g = c.g;
        b = c.b;
      }
      d[0] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255));
      d[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255));
      d[2] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255));
      d[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
  }
}

}  // namespace engine
