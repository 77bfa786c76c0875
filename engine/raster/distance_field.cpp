/*
 * Measures how far each pixel centre lies from the outline of a shape and turns such distances
 * back into coverage. FromMask places seed points on the mask's edge, lets two sweeps pass the
 * nearest seed from cell to cell, then takes the root and adds the sign. FromFunction fills the
 * same grid from a formula instead. Offset and Band read the stored distances and ramp coverage
 * over one pixel around the chosen iso-line.
 */
#include "engine/raster/distance_field.h"

#include <algorithm>
#include <cmath>

namespace engine {

DistanceField DistanceField::FromMask(const Mask& mask, float farValue) {
  DistanceField f;
  f.m_width = mask.Width();
  f.m_height = mask.Height();
  const int w = f.m_width, h = f.m_height;
  const size_t n = static_cast<size_t>(w) * h;
  f.m_data.assign(n, 0.0f);
  // Returning here keeps the row pointers below from indexing empty data.
  if (n == 0) return f;

  // Padded grid: a one-pixel frame of "no seed" removes every bounds check from the sweeps.
  const int pw = w + 2;
  const size_t pn = static_cast<size_t>(pw) * (h + 2);
  constexpr float kNone = 1e30f;
  struct Cell {
    float sx, sy, d2;
  };
  // The same huge value means both "no seed" and "infinitely far", so the first real seed offered
  // to a cell wins the comparison.
  std::vector<Cell> cells(pn, Cell{kNone, kNone, kNone});
  // Takes mask coordinates and shifts them past the frame, so (-1, -1) is the first cell stored.
  auto cellAt = [&](int x, int y) -> Cell& { return cells[static_cast<size_t>(y + 1) * pw + (x + 1)]; };

  const std::vector<float>& m = mask.Data();
  // Neighbours beyond the mask count as empty, so the gradient of a partly covered border pixel
  // leans away from the border.
  auto cov = [&](int x, int y) -> float {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : m[static_cast<size_t>(y) * w + x];
  };

  for (int y = 0; y < h; ++y) {
    const float* row = &m[static_cast<size_t>(y) * w];
    const float* up = y > 0 ? row - w : nullptr;
    const float* down = y + 1 < h ? row + w : nullptr;
    for (int x = 0; x < w; ++x) {
      const float c = row[x];
      const float cx = x + 0.5f, cy = y + 0.5f;
      if (c > 0.0f && c < 1.0f) {
        // Neighbour differences weighted 2 for the direct pair and 1 for the diagonal pairs. The
        // result points towards higher coverage, that is, into the shape.
        const float gx = 2.0f * (cov(x + 1, y) - cov(x - 1, y)) + (cov(x + 1, y - 1) - cov(x - 1, y - 1)) +
                         (cov(x + 1, y + 1) - cov(x - 1, y + 1));
        const float gy = 2.0f * (cov(x, y + 1) - cov(x, y - 1)) + (cov(x - 1, y + 1) - cov(x - 1, y - 1)) +
                         (cov(x + 1, y + 1) - cov(x + 1, y - 1));
        const float gl = std::sqrt(gx * gx + gy * gy);
        float ox = 0.0f, oy = 0.0f;
        if (gl > 1e-6f) {
          // Coverage of a pixel cut by a straight edge at distance d from its centre is about 0.5 + d
          // (exact for axis-aligned edges); the seed is the crossing point of the 0.5 iso-line.
          const float d = std::clamp(c - 0.5f, -0.5f, 0.5f);
          // Steps against the gradient when the pixel is more than half covered, and along it when
          // less. Coverage 0.75 with the gradient along +x gives d = 0.25, so the edge lies 0.25
          // to the left of the centre.
          ox = -gx / gl * d;
          oy = -gy / gl * d;
        }
        Cell& cell = cellAt(x, y);
        cell.sx = cx + ox;
        cell.sy = cy + oy;
        cell.d2 = ox * ox + oy * oy;
        continue;
      }
      // Hard edge: a covered pixel next to an empty one (neither anti-aliased) seeds between them.
      const bool in = c >= 0.5f;
      auto hard = [&](float nc, float mx, float my) {
        // An anti-aliased neighbour places its own, more precise seed, so no midpoint is wanted
        // here.
        if (nc > 0.0f && nc < 1.0f) return false;
        if ((nc >= 0.5f) == in) return false;
        Cell& cell = cellAt(x, y);
        cell.sx = mx;
        cell.sy = my;
        // The midpoint is half a pixel from the centre, and 0.5 squared is 0.25. Since every side
        // would give this same distance, the search stops at the first match.
        cell.d2 = 0.25f;
        return true;
      };
      if (x > 0 && hard(row[x - 1], cx - 0.5f, cy)) continue;
      if (x + 1 < w && hard(row[x + 1], cx + 0.5f, cy)) continue;
      if (up && hard(up[x], cx, cy - 0.5f)) continue;
      if (down) hard(down[x], cx, cy + 0.5f);
    }
  }

  // Offers a neighbour's seed to this cell. The distance is measured afresh from this cell's
  // centre rather than added up step by step, so errors do not accumulate along the path.
  auto relax = [&](Cell& self, const Cell& other, float cx, float cy) {
    if (other.sx >= kNone) return;
    const float dx = other.sx - cx, dy = other.sy - cy;
    const float dd = dx * dx + dy * dy;
    if (dd < self.d2) {
      self.d2 = dd;
      self.sx = other.sx;
      self.sy = other.sy;
    }
  };
  // Forward sweep: from the upper neighbours and the left, then right-to-left within the row.
  for (int y = 0; y < h; ++y) {
    // Points at column 0 inside the frame, so row[-1] and row[w] are valid cells that hold no
    // seed.
    Cell* row = &cells[static_cast<size_t>(y + 1) * pw + 1];
    const Cell* above = row - pw;
    const float cy = y + 0.5f;
    for (int x = 0; x < w; ++x) {
      const float cx = x + 0.5f;
      Cell& self = row[x];
      relax(self, row[x - 1], cx, cy);
      relax(self, above[x - 1], cx, cy);
      relax(self, above[x], cx, cy);
      relax(self, above[x + 1], cx, cy);
    }
    // The left-to-right run cannot carry a seed leftwards along its own row; this return run does.
    for (int x = w - 1; x >= 0; --x) relax(row[x], row[x + 1], x + 0.5f, cy);
  }
  // Backward sweep.
  for (int y = h - 1; y >= 0; --y) {
    // Mirrors the first pass from the bottom up, bringing seeds to the cells above them.
    Cell* row = &cells[static_cast<size_t>(y + 1) * pw + 1];
    const Cell* below = row + pw;
    const float cy = y + 0.5f;
    for (int x = w - 1; x >= 0; --x) {
      const float cx = x + 0.5f;
      Cell& self = row[x];
      relax(self, row[x + 1], cx, cy);
      relax(self, below[x + 1], cx, cy);
      relax(self, below[x], cx, cy);
      relax(self, below[x - 1], cx, cy);
    }
    for (int x = 0; x < w; ++x) relax(row[x], row[x - 1], x + 0.5f, cy);
  }

  for (int y = 0; y < h; ++y) {
    const Cell* row = &cells[static_cast<size_t>(y + 1) * pw + 1];
    const float* mr = &m[static_cast<size_t>(y) * w];
    float* out = &f.m_data[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      // Without any edge in the mask no cell receives a seed, and the far value stands in for the
      // distance.
      const float d = row[x].d2 < kNone ? std::sqrt(row[x].d2) : farValue;
      out[x] = mr[x] >= 0.5f ? d : -d;
    }
  }
  return f;
}

DistanceField DistanceField::FromFunction(int width, int height, const std::function<float(float, float)>& sdf) {
  DistanceField f;
  f.m_width = std::max(0, width);
  f.m_height = std::max(0, height);
  f.m_data.resize(static_cast<size_t>(f.m_width) * f.m_height);
  for (int y = 0; y < f.m_height; ++y)
    for (int x = 0; x < f.m_width; ++x) f.m_data[static_cast<size_t>(y) * f.m_width + x] = -sdf(x + 0.5f, y + 0.5f);
  return f;
}

float DistanceField::At(int x, int y) const {
  if (m_width <= 0 || m_height <= 0) return 0.0f;
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  return m_data[static_cast<size_t>(y) * m_width + x];
}

PointF DistanceField::Gradient(int x, int y) const {
  // Because At clamps, a border pixel is compared with itself on the outer side, which yields half
  // the one-sided difference.
  return {(At(x + 1, y) - At(x - 1, y)) * 0.5f, (At(x, y + 1) - At(x, y - 1)) * 0.5f};
}

Mask DistanceField::Offset(float pixels) const {
  Mask m(m_width, m_height);
  // With pixels = 2, a distance of -2 gives coverage 0.5, -1.5 gives 1 and -2.5 gives 0.
  for (size_t i = 0; i < m_data.size(); ++i) m.Data()[i] = std::clamp(m_data[i] + pixels + 0.5f, 0.0f, 1.0f);
  return m;
}

Mask DistanceField::Band(float offset, float halfWidth) const {
  Mask m(m_width, m_height);
  for (size_t i = 0; i < m_data.size(); ++i) {
    // Negative inside the band and positive outside it. With offset 0 and halfWidth 1, a distance
    // of 1 gives d = 0 and coverage 0.5.
    const float d = std::fabs(m_data[i] - offset) - halfWidth;
    m.Data()[i] = std::clamp(0.5f - d, 0.0f, 1.0f);
  }
  return m;
}

}  // namespace engine
