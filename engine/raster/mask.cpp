/*
 * Stores coverage as one row-major float array and implements the pixel-level operations on it.
 * Single writes and whole-mask merges both go through CombineCoverage, so each CoverOp means the
 * same in either path. Reads that may fall off the edge use At, which yields 0 there, so shifting
 * and sampling need no border cases of their own. Shifted, ShiftedSubpixel and Blurred return new
 * masks, while Fill, Combine, Invert and Scale change this one.
 */
#include "engine/raster/mask.h"

#include <algorithm>
#include <cmath>

#include "engine/raster/box_blur.h"

namespace engine {

// Members initialise in declaration order, so the buffer size uses the already clamped width and
// height.
Mask::Mask(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_data(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0.0f) {}

float Mask::Sample(float x, float y) const {
  // Moves pixel centres onto integers: x = 2.5 gives fx = 2 and tx = 0, which returns pixel 2
  // unblended.
  const float fx = x - 0.5f, fy = y - 0.5f;
  // Floor, unlike a plain cast, keeps tx in 0..1 left of zero: fx = -0.5 gives x0 = -1 and tx =
  // 0.5.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  const float a = At(x0, y0), b = At(x0 + 1, y0), c = At(x0, y0 + 1), d = At(x0 + 1, y0 + 1);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

void Mask::Cover(int x, int y, float v, CoverOp op) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  float& d = m_data[static_cast<size_t>(y) * m_width + x];
  d = CombineCoverage(d, v, op);
}

void Mask::Fill(float v) { std::fill(m_data.begin(), m_data.end(), v); }

double Mask::Sum() const {
  double s = 0.0;
  for (float v : m_data) s += v;
  return s;
}

// Pixels whose shifted source lies outside `other` combine with 0, so Replace and Intersect clear
// them.
void Mask::Combine(const Mask& other, CoverOp op, int dx, int dy) {
  for (int y = 0; y < m_height; ++y) {
    float* row = Row(y);
    for (int x = 0; x < m_width; ++x) row[x] = CombineCoverage(row[x], other.At(x - dx, y - dy), op);
  }
}

void Mask::Invert() {
  for (float& v : m_data) v = 1.0f - v;
}

void Mask::Scale(float factor) {
  for (float& v : m_data) v = std::clamp(v * factor, 0.0f, 1.0f);
}

Mask Mask::Shifted(int dx, int dy) const {
  Mask out(m_width, m_height);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) out.m_data[static_cast<size_t>(y) * m_width + x] = At(x - dx, y - dy);
  return out;
}

Mask Mask::ShiftedSubpixel(float dx, float dy) const {
  // Flooring keeps the fraction non-negative: dx = -0.25 splits into ix = -1 and fx = 0.75.
  const int ix = static_cast<int>(std::floor(dx)), iy = static_cast<int>(std::floor(dy));
  const float fx = dx - ix, fy = dy - iy;
  if (fx == 0.0f && fy == 0.0f) return Shifted(ix, iy);
  // out(x, y) = in(x − dx, y − dy): blend the four source pixels around that point with fixed weights.
  const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
  Mask out(m_width, m_height);
  for (int y = 0; y < m_height; ++y) {
    const int sy = y - iy;
    for (int x = 0; x < m_width; ++x) {
      const int sx = x - ix;
      out.m_data[static_cast<std::size_t>(y) * m_width + x] =
          w00 * At(sx, sy) + w10 * At(sx - 1, sy) + w01 * At(sx, sy - 1) + w11 * At(sx - 1, sy - 1);
    }
  }
  return out;
}

Mask Mask::Blurred(float sigma) const {
  Mask out = *this;
  BoxBlur::Apply(out, sigma);
  return out;
}

}  // namespace engine
