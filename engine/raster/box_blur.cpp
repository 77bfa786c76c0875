/*
 * Approximates a Gaussian by running a few box averages whose widths are chosen to add up to the
 * requested spread. Apply turns sigma and the pass count into odd widths and calls BoxPass for
 * each one; BoxPass filters the rows through BoxRow, then the columns from a copy of that result.
 * Running sums keep the cost per pixel the same whatever the radius.
 */
#include "engine/raster/box_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Running-sum box filter along one row; values outside are 0.
void BoxRow(float* data, int count, int radius, std::vector<float>& scratch) {
  // The row is overwritten while its old values still have to leave the sum, so the reads come
  // from this copy.
  scratch.assign(data, data + count);
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  double sum = 0.0;
  for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += scratch[i];
  for (int i = 0; i < count; ++i) {
    data[i] = static_cast<float>(sum) * inv;
    // Moves the window on for the next pixel: with radius 1, after i = 1 the sum gains element 3
    // and drops element 0, leaving 1..3 for i = 2.
    const int add = i + radius + 1, sub = i - radius;
    if (add < count) sum += scratch[add];
    if (sub >= 0) sum -= scratch[sub];
  }
}

}  // namespace

void BoxBlur::BoxPass(Mask& mask, int radius) {
  if (radius <= 0 || mask.Empty()) return;
  const int w = mask.Width(), h = mask.Height();
  std::vector<float> scratch;
  for (int y = 0; y < h; ++y) BoxRow(mask.Row(y), w, radius, scratch);
  // Vertical pass row by row with one running sum per column, so memory is read in order.
  const std::vector<float> src = mask.Data();
  std::vector<double> sums(static_cast<size_t>(w), 0.0);
  for (int y = 0; y <= std::min(radius, h - 1); ++y) {
    const float* row = &src[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) sums[x] += row[x];
  }
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < h; ++y) {
    float* out = mask.Row(y);
    for (int x = 0; x < w; ++x) out[x] = static_cast<float>(sums[x]) * inv;
    const int add = y + radius + 1, sub = y - radius;
    if (add < h) {
      const float* row = &src[static_cast<size_t>(add) * w];
      for (int x = 0; x < w; ++x) sums[x] += row[x];
    }
    if (sub >= 0) {
      const float* row = &src[static_cast<size_t>(sub) * w];
      for (int x = 0; x < w; ++x) sums[x] -= row[x];
    }
  }
}

void BoxBlur::Apply(Mask& mask, float sigma, int passes) {
  if (sigma <= 0.0f || passes <= 0 || mask.Empty()) return;
  // Box widths whose combined variance matches sigma² (two neighbouring odd widths).
  const double n = passes;
  const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
  int wl = static_cast<int>(std::floor(ideal));
  if (wl % 2 == 0) --wl;
  wl = std::max(1, wl);
  const int wu = wl + 2;
  // Number of passes that use the narrower width. Sigma 2 with 3 passes gives ideal 4.12, widths 3
  // and 5, and mIdeal 1.5, which rounds to 2, so the radii are 1, 1, 2.
  const double mIdeal = (12.0 * sigma * sigma - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
  const int m = static_cast<int>(std::lround(mIdeal));
  for (int i = 0; i < passes; ++i) BoxPass(mask, ((i < m ? wl : wu) - 1) / 2);
}

}  // namespace engine
