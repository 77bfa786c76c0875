/*
 * Composites paint in premultiplied float and converts to straight 8-bit colour at the end. Fill,
 * the gradient fills and DrawImage go through Blend pixel by pixel, handing it straight colours,
 * while DrawCanvas composites premultiplied pixels directly. ClipTo and Erase scale what is
 * already there. ToImage divides the alpha back out, rounds to bytes and can then spread colour
 * into the empty surroundings.
 */
#include "engine/raster/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

Canvas::Canvas(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_px(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0.0f) {}

void Canvas::Clear(const Rgba& c) {
  for (size_t i = 0; i < m_px.size(); i += 4) {
    // Blending and reading back both expect colour already multiplied by alpha, so the straight
    // input is converted here.
    m_px[i] = c.r * c.a;
    m_px[i + 1] = c.g * c.a;
    m_px[i + 2] = c.b * c.a;
    m_px[i + 3] = c.a;
  }
}

Rgba Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
  const float* p = &m_px[(static_cast<size_t>(y) * m_width + x) * 4];
  // Alpha this close to zero cannot be divided out to recover a colour, so the pixel reads as
  // fully transparent.
  if (p[3] <= 1e-7f) return {0, 0, 0, 0};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Fill(const Mask& mask, const Rgba& c, int dx, int dy, float opacity) {
  for (int my = 0; my < mask.Height(); ++my) {
    const int y = my + dy;
    // Skips whole rows early; columns that fall outside are dropped by the bounds check in Blend.
    if (y < 0 || y >= m_height) continue;
    const float* row = mask.Row(my);
    for (int mx = 0; mx < mask.Width(); ++mx) {
      const float cov = row[mx] * opacity;
      if (cov > 0.0f) Blend(mx + dx, y, c, cov);
    }
  }
}

void Canvas::FillLinear(const Mask& mask, const Gradient& g, PointF a, PointF b, float opacity) {
  // The half-pixel offset evaluates the gradient at pixel centres. Shade aligns the mask with the
  // canvas origin, so a and b are canvas coordinates.
  Shade(mask, [&](int x, int y) { return g.Sample(Gradient::LinearT({x + 0.5f, y + 0.5f}, a, b)); }, opacity);
}

void Canvas::FillRadial(const Mask& mask, const Gradient& g, PointF centre, float radius, float opacity) {
  Shade(mask, [&](int x, int y) { return g.Sample(Gradient::RadialT({x + 0.5f, y + 0.5f}, centre, radius)); },
        opacity);
}

void Canvas::DrawImage(const Image& image, int x, int y, float opacity) {
  for (int iy = 0; iy < image.Height(); ++iy) {
    for (int ix = 0; ix < image.Width(); ++ix) {
      const Rgba c = image.PixelColor(ix, iy);
      if (c.a > 0.0f) Blend(x + ix, y + iy, c, opacity);
    }
  }
}

void Canvas::DrawCanvas(const Canvas& other, int x, int y, float opacity) {
  for (int oy = 0; oy < other.m_height; ++oy) {
    const int ty = y + oy;
    if (ty < 0 || ty >= m_height) continue;
    for (int ox = 0; ox < other.m_width; ++ox) {
      const int tx = x + ox;
      if (tx < 0 || tx >= m_width) continue;
      const float* s = &other.m_px[(static_cast<size_t>(oy) * other.m_width + ox) * 4];
      // The source is already premultiplied, so opacity scales colour and alpha alike; going
      // through Blend would multiply the colour by alpha again. Source alpha 0.5 at opacity 0.5
      // gives sa 0.25, and the destination keeps 0.75 of its value.
      const float sa = s[3] * opacity;
      if (sa <= 0.0f) continue;
      float* d = &m_px[(static_cast<size_t>(ty) * m_width + tx) * 4];
      const float k = 1.0f - sa;
      d[0] = s[0] * opacity + d[0] * k;
      d[1] = s[1] * opacity + d[1] * k;
      d[2] = s[2] * opacity + d[2] * k;
      d[3] = sa + d[3] * k;
    }
  }
}

void Canvas::ClipTo(const Mask& mask) {
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const float m = mask.At(x, y);
      float* p = &m_px[(static_cast<size_t>(y) * m_width + x) * 4];
      // Colour must shrink together with alpha to stay premultiplied; scaling alpha alone would
      // brighten the straight colour.
      for (int c = 0; c < 4; ++c) p[c] *= m;
    }
}

void Canvas::Erase(const Mask& mask) {
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      // Mask coverage 0.25 leaves 0.75 of the paint, and full coverage leaves nothing.
      const float m = 1.0f - mask.At(x, y);
      float* p = &m_px[(static_cast<size_t>(y) * m_width + x) * 4];
      for (int c = 0; c < 4; ++c) p[c] *= m;
    }
}

Mask Canvas::AlphaMask() const {
  Mask m(m_width, m_height);
  for (size_t i = 0; i < m.Data().size(); ++i) m.Data()[i] = m_px[i * 4 + 3];
  return m;
}

Image Canvas::ToImage(bool bleedEdges) const {
  Image out(m_width, m_height);
  std::vector<uint8_t>& px = out.Pixels();
  auto toByte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (size_t i = 0; i < static_cast<size_t>(m_width) * m_height; ++i) {
    const float* p = &m_px[i * 4];
    const float a = std::clamp(p[3], 0.0f, 1.0f);
    const uint8_t ab = toByte(a);
    // Alpha that rounds to byte 0 leaves the zeros from the Image constructor in place, which also
    // keeps the divisions below away from a zero alpha.
    if (ab == 0) continue;
    px[i * 4] = toByte(p[0] / a);
    px[i * 4 + 1] = toByte(p[1] / a);
    px[i * 4 + 2] = toByte(p[2] / a);
    px[i * 4 + 3] = ab;
  }
  if (!bleedEdges) return out;
  // Two rings of colour bleed into transparent pixels: enough for bilinear sampling at any scale ≥ 0.5.
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass reads from a snapshot, so a pixel filled in this pass cannot feed its neighbours
    // until the next one. That limits the spread to one ring per pass, whatever the scan
    // direction.
    const std::vector<uint8_t> src = px;
    std::vector<uint8_t> filled(static_cast<size_t>(m_width) * m_height, 0);
    // A pixel coloured by the first pass still has alpha 0, so its non-zero colour is what marks
    // it as a source for the second.
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = (src[i * 4 + 3] != 0 || src[i * 4] || src[i * 4 + 1] || src[i * 4 + 2]) ? 1 : 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) {
        const size_t i = static_cast<size_t>(y) * m_width + x;
        if (filled[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int oy = -1; oy <= 1; ++oy)
          for (int ox = -1; ox <= 1; ++ox) {
            const int nx = x + ox, ny = y + oy;
            if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height) continue;
            const size_t j = static_cast<size_t>(ny) * m_width + nx;
            if (!filled[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += src[j * 4 + c];
            ++n;
          }
        if (n == 0) continue;
        // Plain integer mean of the filled neighbours: reds 200 and 101 give 301 / 2 = 150. Alpha
        // is not written, so the pixel stays invisible.
        for (int c = 0; c < 3; ++c) px[i * 4 + c] = static_cast<uint8_t>(sum[c] / n);
      }
  }
  return out;
}

Canvas Canvas::FromImage(const Image& image) {
  Canvas c(image.Width(), image.Height());
  // Drawing onto a fresh transparent canvas amounts to a conversion from straight to premultiplied
  // colour.
  c.DrawImage(image, 0, 0);
  return c;
}

}  // namespace engine
