/*
 * Draws a label as one textured quad whose bitmap is rasterised at output resolution and kept in
 * the TextureCache under a name unique to the object. Draw builds the style in pixels, shrinks the
 * font if asked, and renders again only when the key of text, style and wrap width changes. The
 * bitmap size is then converted back to canvas units, aligned in the rectangle and transformed, so
 * moving or fading a label reuses its texture.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/texture_cache.h"

namespace engine::ui {
namespace {
uint64_t s_nextId = 1;

// Must cover whatever affects the bitmap, or a change would leave the old texture on show. The
// fill colour's alpha is left out because it is applied when drawing.
std::string Key(const std::string& text, const TextStyle& s, int maxWidth) {
  char buf[220];
  std::snprintf(buf, sizeof buf, "|%d|%.3f,%.3f,%.3f|%d|%d%d%d|%.3f|%d|%.3f,%.3f,%.3f,%.3f|%d", s.fontSize, s.color.r,
                s.color.g, s.color.b, static_cast<int>(s.alignment), s.richText, s.wrap, s.bold, s.lineSpacing,
                s.outlineWidth, s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, s.outlineColor.a, maxWidth);
  return text + buf;
}
}  // namespace

Text::Text() : m_id(s_nextId++) {}

Text::~Text() {
  // The name is assigned during Draw, so a label that never got that far has nothing to
  // unregister.
  if (!m_textureName.empty()) TextureCache::Unregister(m_textureName);
}

// Measures at scale 1, unlike Draw, so the result is in canvas units.
Vector2 Text::preferredSize() const {
  TextStyle st;
  st.fontSize = std::max(1, fontSize);
  st.richText = richText;
  st.wrap = wrap;
  st.bold = bold;
  st.lineSpacing = lineSpacing;
  st.outlineWidth = static_cast<int>(std::lround(outlineWidth));
  int maxWidth = 0;
  if (wrap)
    if (const RectTransform* rt = rectTransform()) maxWidth = static_cast<int>(rt->rect().width);
  return TextLayout::Measure(text, st, maxWidth);
}

void Text::Draw(const DrawSpace& space) {
  if (!space.screenSpace) return;  // UI graphics are drawn by their canvas only
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color tint = DrawColor(space);
  if (tint.a <= 0.0f) return;
  // Raster at output resolution: canvas units × canvas scale × letterbox scale.
  float k = std::fabs(transform()->lossyScale().y) * Graphics::outputScale();
  // Also protects the divisions by k further down.
  if (k <= 1e-4f) return;
  Rect r = rt->rect();
  TextStyle st;
  st.color = {color.r, color.g, color.b, 1.0f};  // alpha goes through the tint so fades do not re-raster
  st.alignment = alignment;
  st.richText = richText;
  st.wrap = wrap;
  st.bold = bold;
  st.lineSpacing = lineSpacing;
  st.outlineWidth = static_cast<int>(std::lround(outlineWidth * k));
  st.outlineColor = outlineColor;
  // Kept at 1 or more when wrapping, since 0 is what is passed for no wrapping.
  int maxWidth = wrap ? std::max(1, static_cast<int>(r.width * k)) : 0;
  int size = std::max(4, static_cast<int>(std::lround(fontSize * k)));
  st.fontSize = size;
  if (bestFit) {
    int minSize = std::max(4, static_cast<int>(std::lround(minFontSize * k)));
    // Shrinks by about a tenth per try, so 36 is followed by 32 and 28, and stops at the first
    // size that fits within half a pixel. The minimum is accepted without measuring.
    while (size > minSize) {
      st.fontSize = size;
      Vector2 need = TextLayout::Measure(text, st, maxWidth);
      if (need.x <= r.width * k + 0.5f && need.y <= r.height * k + 0.5f) break;
      size = std::max(minSize, static_cast<int>(size * 0.9f));
    }
    st.fontSize = size;
  }
  std::string key = Key(text, st, maxWidth);
  if (m_textureName.empty()) m_textureName = "__text/ui/" + std::to_string(m_id);
  if (key != m_builtKey) {
    TextBitmap bmp = TextLayout::Render(text, st, maxWidth);
    // Stored even for an empty bitmap, so text that renders to nothing is not rendered again on
    // each draw.
    m_builtKey = key;
    m_bitmapW = bmp.width;
    m_bitmapH = bmp.height;
    if (bmp.width > 0) TextureCache::RegisterPixels(m_textureName, bmp.width, bmp.height, std::move(bmp.rgba));
  }
  if (m_bitmapW <= 0 || m_bitmapH <= 0) return;
  float bw = m_bitmapW / k, bh = m_bitmapH / k;
  // The alignment value indexes a 3 by 3 grid read row by row from the top: 5 gives column 2, row
  // 1, which is right and middle.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float x0 = col == 0 ? r.x : (col == 1 ? r.x + (r.width - bw) * 0.5f : r.x + r.width - bw);
  float y0 = row == 0 ? r.y + r.height - bh : (row == 1 ? r.y + (r.height - bh) * 0.5f : r.y);
  Vector2 local[4] = {{x0, y0}, {x0 + bw, y0}, {x0 + bw, y0 + bh}, {x0, y0 + bh}};
  Vector2 q[4];
  for (int i = 0; i < 4; ++i) {
    Vector3 w = transform()->TransformPoint(Vector3{local[i].x, local[i].y, 0});
    q[i] = {w.x, w.y};
  }
  // The fill colour is already in the pixels, so only the state tint colours the quad; the alpha
  // comes from DrawColor.
  Graphics::DrawQuad(m_textureName, PixelRect{0, 0, m_bitmapW, m_bitmapH}, q,
                     Color{stateTint.r, stateTint.g, stateTint.b, tint.a});
}

}  // namespace engine::ui
