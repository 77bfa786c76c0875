#pragma once
// Canvas: a float, premultiplied-alpha working surface that art is painted on through masks and then turned
// into a straight-alpha Image.

#include <algorithm>
#include <vector>

#include "engine/raster/rgba.h"
#include "engine/raster/gradient.h"
#include "engine/raster/image.h"
#include "engine/raster/mask.h"
#include "engine/raster/point_f.h"

namespace engine {

class Canvas {
 public:
  Canvas() = default;
  /// A transparent canvas; negative sizes count as 0.
  Canvas(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_width <= 0 || m_height <= 0; }

  void Clear(const Rgba& c = Rgba(0, 0, 0, 0));
  /// Straight colour of a pixel; transparent outside.
  Rgba At(int x, int y) const;

  /// Source-over of a straight colour at one pixel with extra coverage 0..1.
  void Blend(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float a = c.a * coverage;
    if (a <= 0.0f) return;
    float* p = &m_px[(static_cast<size_t>(y) * m_width + x) * 4];
    const float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }

  /// Paints `c` through the mask (mask pixel (x, y) lands on canvas pixel (x + dx, y + dy)).
  void Fill(const Mask& mask, const Rgba& c, int dx = 0, int dy = 0, float opacity = 1.0f);
  /// Paints through the mask with a colour chosen per pixel: shader(x, y) returns a straight colour.
  template <class Shader>
  void Shade(const Mask& mask, Shader&& shader, float opacity = 1.0f) {
    const int w = std::min(m_width, mask.Width()), h = std::min(m_height, mask.Height());
    for (int y = 0; y < h; ++y) {
      const float* row = mask.Row(y);
      for (int x = 0; x < w; ++x) {
        const float cov = row[x] * opacity;
        if (cov <= 0.0f) continue;
        Blend(x, y, shader(x, y), cov);
      }
    }
  }
  /// Linear gradient from a (t = 0) to b (t = 1) in pixel coordinates.
  void FillLinear(const Mask& mask, const Gradient& g, PointF a, PointF b, float opacity = 1.0f);
  /// Radial gradient from `centre` (t = 0) to `radius` (t = 1).
  void FillRadial(const Mask& mask, const Gradient& g, PointF centre, float radius, float opacity = 1.0f);

  /// Source-over of a straight-alpha image with its top-left at (x, y).
  void DrawImage(const Image& image, int x, int y, float opacity = 1.0f);
  /// Source-over of another canvas with its top-left at (x, y).
  void DrawCanvas(const Canvas& other, int x, int y, float opacity = 1.0f);
  /// Keeps only what lies under the mask (destination-in).
  void ClipTo(const Mask& mask);
  /// Removes paint under the mask (destination-out).
  void Erase(const Mask& mask);
  /// Alpha of every pixel as a mask.
  Mask AlphaMask() const;

  /// Straight-alpha 8-bit image. With `bleedEdges`, fully transparent pixels next to paint take its colour
  /// (alpha stays 0) so linear texture filtering shows no dark fringe.
  Image ToImage(bool bleedEdges = true) const;
  static Canvas FromImage(const Image& image);

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<float> m_px;  // premultiplied r, g, b, a
};

}  // namespace engine
