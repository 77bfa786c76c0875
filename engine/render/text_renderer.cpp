/*
 * Shows a label in the scene as one quad carrying a bitmap rasterised at its size on the output.
 * Draw converts world sizes to raster pixels, rebuilds the bitmap through TextLayout only when its
 * key changed, and places the quad by the anchor within the box. The pixels are held by
 * TextureCache under the renderer's own name until the destructor removes them.
 */
#include "engine/render/text_renderer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {
uint64_t s_nextText = 1;

// Covers each field of TextStyle; a field added there must be added here or changing it will not
// rebuild the bitmap. Floats are compared to three decimals.
std::string StyleKey(const TextStyle& s) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%d|%.3f,%.3f,%.3f,%.3f|%d|%d%d%d|%.3f|%d|%.3f,%.3f,%.3f,%.3f", s.fontSize, s.color.r,
                s.color.g, s.color.b, s.color.a, static_cast<int>(s.alignment), s.richText, s.wrap, s.bold,
                s.lineSpacing, s.outlineWidth, s.outlineColor.r, s.outlineColor.g, s.outlineColor.b,
                s.outlineColor.a);
  return buf;
}
}  // namespace

TextRenderer::TextRenderer() : m_id(s_nextText++) {}

TextRenderer::~TextRenderer() {
  if (!m_textureName.empty()) TextureCache::Unregister(m_textureName);
}

void TextRenderer::Draw(const DrawSpace& space) {
  if (text.empty() || characterSize <= 0) return;
  float out = Graphics::outputScale();
  float pxPerUnit = space.scale() * out;  // raster pixels per world unit
  TextStyle st = style;
  // A characterSize of 0.5 at 100 raster pixels per unit gives a font of 50; tiny text stops at 4.
  st.fontSize = std::max(4, static_cast<int>(std::lround(characterSize * pxPerUnit)));
  st.outlineWidth = static_cast<int>(std::lround(style.outlineWidth * out));
  int maxWidth = boxSize.x > 0 ? static_cast<int>(boxSize.x * pxPerUnit) : 0;
  std::string key = text + '\x1f' + StyleKey(st) + '|' + std::to_string(maxWidth);
  if (m_textureName.empty()) m_textureName = "__text/world/" + std::to_string(m_id);
  if (key != m_builtKey) {
    TextBitmap bmp = TextLayout::Render(text, st, maxWidth);
    // Stored even for an empty result, so text that yields no bitmap is not laid out again on each
    // frame.
    m_builtKey = key;
    m_bitmapW = bmp.width;
    m_bitmapH = bmp.height;
    if (bmp.width > 0) TextureCache::RegisterPixels(m_textureName, bmp.width, bmp.height, std::move(bmp.rgba));
  }
  if (m_bitmapW <= 0 || m_bitmapH <= 0 || pxPerUnit <= 0) return;
  float bw = m_bitmapW / pxPerUnit, bh = m_bitmapH / pxPerUnit;
  int col = static_cast<int>(style.alignment) % 3, row = static_cast<int>(style.alignment) / 3;
  // y points up: an upper-left label of 1 by 0.5 in a box of 4 by 2 gets x0 = -2 and y0 = 0.5.
  float x0 = col == 0 ? -boxSize.x * 0.5f : (col == 1 ? -bw * 0.5f : boxSize.x * 0.5f - bw);
  float y0 = row == 0 ? boxSize.y * 0.5f - bh : (row == 1 ? -bh * 0.5f : -boxSize.y * 0.5f);
  // A side of zero or less counts as no box, and the label is set against the pivot itself.
  if (boxSize.x <= 0 && col == 0) x0 = 0;
  if (boxSize.x <= 0 && col == 2) x0 = -bw;
  if (boxSize.y <= 0 && row == 0) y0 = -bh;
  if (boxSize.y <= 0 && row == 2) y0 = 0;
  Vector2 local[4] = {{x0, y0}, {x0 + bw, y0}, {x0 + bw, y0 + bh}, {x0, y0 + bh}};
  Vector2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = space.ToScreen(transform()->TransformPoint(Vector3{local[i].x, local[i].y, 0}));
  // Colours are already in the pixels, and the fade is applied here, outside the key, so fading
  // does not rasterise again.
  Color tint{1, 1, 1, space.alpha};
  Graphics::DrawQuad(m_textureName, PixelRect{0, 0, m_bitmapW, m_bitmapH}, q, tint);
}

}  // namespace engine
