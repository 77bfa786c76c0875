/*
 * Stores and edits straight-alpha pixels as bytes, converting to and from float colour at the
 * pixel accessors. Coordinates outside the picture read as zero and are ignored on writing.
 * Resized averages source areas in premultiplied form and writes through SetPixel, while Cropped
 * copies the bytes unchanged.
 */
#include "engine/raster/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping comes first so the cast cannot wrap around; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Image::Image(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0) {}

uint8_t Image::Channel(int x, int y, int channel) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || channel < 0 || channel > 3) return 0;
  return m_pixels[(static_cast<size_t>(y) * m_width + x) * 4 + channel];
}

Rgba Image::PixelColor(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
  const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
  return Rgba::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, const Rgba& c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::Fill(const Rgba& c) {
  // Converts the colour once, then repeats the four bytes over the whole buffer.
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < m_pixels.size(); i += 4) std::copy(px, px + 4, &m_pixels[i]);
}

Image Image::Resized(int width, int height) const {
  Image out(width, height);
  // Also covers a zero or negative target size, which would otherwise reach the divisions below.
  if (out.Empty() || Empty()) return out;
  // Source pixels per output pixel. Going from 3 columns to 2 gives 1.5, so output column 0 takes
  // all of source column 0 and half of column 1.
  const double sx = static_cast<double>(m_width) / width;
  const double sy = static_cast<double>(m_height) / height;
  for (int oy = 0; oy < height; ++oy) {
    const double y0 = oy * sy, y1 = (oy + 1) * sy;
    for (int ox = 0; ox < width; ++ox) {
      const double x0 = ox * sx, x1 = (ox + 1) * sx;
      double acc[4] = {0, 0, 0, 0};
      double total = 0.0;
      for (int iy = static_cast<int>(y0); iy < std::min(m_height, static_cast<int>(std::ceil(y1))); ++iy) {
        // Height of the overlap between this source row and the output pixel's span, at most 1; wx
        // below is the same for columns.
        const double wy = std::min<double>(iy + 1, y1) - std::max<double>(iy, y0);
        if (wy <= 0) continue;
        for (int ix = static_cast<int>(x0); ix < std::min(m_width, static_cast<int>(std::ceil(x1))); ++ix) {
          const double wx = std::min<double>(ix + 1, x1) - std::max<double>(ix, x0);
          if (wx <= 0) continue;
          const double w = wx * wy;
          const uint8_t* p = &m_pixels[(static_cast<size_t>(iy) * m_width + ix) * 4];
          // Weighting colour by alpha keeps the hidden colour of transparent pixels out of the
          // average.
          const double a = p[3] / 255.0;
          acc[0] += p[0] / 255.0 * a * w;
          acc[1] += p[1] / 255.0 * a * w;
          acc[2] += p[2] / 255.0 * a * w;
          acc[3] += a * w;
          total += w;
        }
      }
      if (total <= 0) continue;
      // Alpha is averaged over the covered area, but colour is divided by the summed alpha. Opaque
      // red and a transparent pixel in equal shares give alpha 0.5 and still pure red.
      const double a = acc[3] / total;
      // Skipping leaves the pixel at the zeros set by the constructor and avoids dividing by a
      // vanishing alpha sum.
      if (a <= 1e-9) continue;
      out.SetPixel(ox, oy, Rgba(static_cast<float>(acc[0] / acc[3]), static_cast<float>(acc[1] / acc[3]),
                                 static_cast<float>(acc[2] / acc[3]), static_cast<float>(a)));
    }
  }
  return out;
}

Image Image::Cropped(int x, int y, int width, int height) const {
  Image out(width, height);
  for (int oy = 0; oy < out.m_height; ++oy) {
    const int sy = y + oy;
    if (sy < 0 || sy >= m_height) continue;
    for (int ox = 0; ox < out.m_width; ++ox) {
      const int sx = x + ox;
      if (sx < 0 || sx >= m_width) continue;
      // Copying raw bytes keeps the colour stored under alpha 0 and avoids any rounding through
      // float.
      std::copy_n(&m_pixels[(static_cast<size_t>(sy) * m_width + sx) * 4], 4,
                  &out.m_pixels[(static_cast<size_t>(oy) * out.m_width + ox) * 4]);
    }
  }
  return out;
}

}  // namespace engine
