#pragma once
// Mask: a float coverage map (0 empty .. 1 covered) that shapes are rasterised into and paint is applied through.

#include <cstddef>
#include <vector>

namespace engine {

/// How new coverage combines with what a mask already holds.
enum class CoverOp {
  Union,      ///< max(old, new)
  Replace,    ///< new
  Subtract,   ///< old × (1 − new)
  Intersect,  ///< min(old, new)
  Add,        ///< min(1, old + new)
};

class Mask {
 public:
  Mask() = default;
  /// An empty (all 0) mask; negative sizes count as 0.
  Mask(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_width <= 0 || m_height <= 0; }

  /// Coverage at a pixel; 0 outside.
  float At(int x, int y) const {
    return (x < 0 || y < 0 || x >= m_width || y >= m_height) ? 0.0f : m_data[static_cast<std::size_t>(y) * m_width + x];
  }
  /// Bilinear coverage at a point in pixel coordinates (pixel centres at +0.5).
  float Sample(float x, float y) const;
  void Set(int x, int y, float v) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_data[static_cast<std::size_t>(y) * m_width + x] = v;
  }
  /// Combines coverage `v` into one pixel with `op`; ignored outside.
  void Cover(int x, int y, float v, CoverOp op);
  float* Row(int y) { return &m_data[static_cast<std::size_t>(y) * m_width]; }
  const float* Row(int y) const { return &m_data[static_cast<std::size_t>(y) * m_width]; }
  std::vector<float>& Data() { return m_data; }
  const std::vector<float>& Data() const { return m_data; }

  void Fill(float v);
  /// Total coverage in pixels (the covered area).
  double Sum() const;
  /// Combines another mask of the same size (offset by dx, dy pixels) into this one.
  void Combine(const Mask& other, CoverOp op, int dx = 0, int dy = 0);
  void Invert();
  /// Multiplies every value by `factor` and clamps to 0..1.
  void Scale(float factor);
  /// A copy moved by whole pixels; uncovered parts are 0.
  Mask Shifted(int dx, int dy) const;
  /// A copy moved by a fraction of pixels (bilinear); uncovered parts are 0.
  Mask ShiftedSubpixel(float dx, float dy) const;
  /// A copy blurred with a near-Gaussian (three box passes) of standard deviation `sigma` pixels.
  Mask Blurred(float sigma) const;

  bool operator==(const Mask& o) const = default;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<float> m_data;
};

/// Combines one coverage value with `op`.
inline float CombineCoverage(float old, float v, CoverOp op) {
  switch (op) {
    case CoverOp::Union: return old > v ? old : v;
    case CoverOp::Replace: return v;
    case CoverOp::Subtract: return old * (1.0f - v);
    case CoverOp::Intersect: return old < v ? old : v;
    case CoverOp::Add: { const float s = old + v; return s > 1.0f ? 1.0f : s; }
  }
  return old;
}

}  // namespace engine
