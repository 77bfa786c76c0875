/*
 * Draws one sprite as textured quads at its object's pose. Draw settles tint, texture, source
 * rectangle and borders first, lets a dissolving material swap in another picture, and then emits
 * a single quad or up to nine slices. Corners are laid out in local units around the pivot,
 * flipped, moved by the transform and mapped to the screen by DrawSpace; ScreenBounds takes the
 * same path as the simple quad. A burnt picture lives in TextureCache under a name made from the
 * renderer's id, and the destructor removes it.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/dissolve_effect.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {
// A plain counter without locking, so renderers have to be constructed on one thread at a time.
uint64_t s_nextId = 1;
}

SpriteRenderer::SpriteRenderer() : m_id(s_nextId++) {}

SpriteRenderer::~SpriteRenderer() {
  // The name stays empty until the first dissolve, so renderers that never burnt anything leave
  // the cache alone.
  if (!m_dissolveName.empty()) TextureCache::Unregister(m_dissolveName);
}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
  m_sprite = sprite;
  // In Sliced mode the size belongs to the caller and is kept; an invalid sprite also leaves the
  // old size in place.
  if (drawMode == SpriteDrawMode::Simple && sprite.valid()) size = sprite.size();
}

void SpriteRenderer::SetSprite(const std::string& name) { SetSprite(SpriteLibrary::Get(name)); }

void SpriteRenderer::SetTexture(const std::string& texture, float pixelsPerUnit) {
  SetSprite(Sprite::FromTexture(texture, pixelsPerUnit));
}

Vector2 SpriteRenderer::drawSize() const {
  return drawMode == SpriteDrawMode::Sliced ? size : m_sprite.size();
}

void SpriteRenderer::Corners(const DrawSpace& space, Vector2 out[4]) const {
  Vector2 s = drawSize();
  float x0 = -m_sprite.pivot.x * s.x, y0 = -m_sprite.pivot.y * s.y;
  float x1 = x0 + s.x, y1 = y0 + s.y;
  Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Transform* t = transform();
  for (int i = 0; i < 4; ++i) {
    Vector2 p = local[i];
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    out[i] = space.ToScreen(t->TransformPoint(Vector3{p.x, p.y, 0}));
  }
}

bool SpriteRenderer::ScreenBounds(const DrawSpace& space, ScreenRect& out) const {
  if (!m_sprite.valid()) return false;
  Vector2 c[4];
  Corners(space, c);
  out = ScreenRect::Around(c, 4);
  return true;
}

// All four corners are transformed because under rotation a different corner can be the extreme on
// each side; the first one seeds both results.
void SpriteRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  Vector2 s = drawSize();
  float x0 = -m_sprite.pivot.x * s.x, y0 = -m_sprite.pivot.y * s.y;
  Vector2 local[4] = {{x0, y0}, {x0 + s.x, y0}, {x0 + s.x, y0 + s.y}, {x0, y0 + s.y}};
  for (int i = 0; i < 4; ++i) {
    Vector3 w = transform()->TransformPoint(Vector3{flipX ? -local[i].x : local[i].x, flipY ? -local[i].y : local[i].y, 0});
    if (i == 0) {
      min = max = {w.x, w.y};
    } else {
      min = {std::min(min.x, w.x), std::min(min.y, w.y)};
      max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
  }
}

// Returns the name of a burnt copy cropped to rect, or an empty string when the source has no
// pixels. It dereferences the material, so the caller must have checked it. outRect is filled
// before any return, so a cache hit delivers it too.
std::string SpriteRenderer::DissolvedTexture(const std::string& source, const PixelRect& rect, PixelRect& outRect) {
  outRect = {0, 0, rect.width, rect.height};
  uint64_t srcVersion = TextureCache::Version(source);
  if (m_dissolveName.empty()) m_dissolveName = "__dissolve/" + std::to_string(m_id);
  // Amount and edge settings are not compared directly; the material's version stands for them.
  // The last test catches a cache that was cleared since the picture was built.
  if (m_dissolveSource == source && m_dissolveSourceVersion == srcVersion && m_dissolveMaterial == material.get() &&
      m_dissolveMaterialVersion == material->version() && m_dissolveRect == rect && TextureCache::Has(m_dissolveName))
    return m_dissolveName;
  const std::vector<uint8_t>* px = TextureCache::Pixels(source);
  int w = 0, h = 0;
  if (!px || !TextureCache::Size(source, w, h)) return std::string();
  DissolveEffect::Settings settings;
  settings.edgeColor = material->GetColor("_EdgeColor", settings.edgeColor);
  settings.edgeWidth = material->GetFloat("_EdgeWidth", settings.edgeWidth);
  std::vector<uint8_t> out;
  DissolveEffect::Apply(px->data(), w, h, rect, material->GetFloat("_DissoleAmount", 1.0f), settings, out);
  // Reusing one name gives the entry a new version, which makes the next Acquire upload the new
  // pixels.
  TextureCache::RegisterPixels(m_dissolveName, rect.width, rect.height, std::move(out));
  m_dissolveSource = source;
  m_dissolveSourceVersion = srcVersion;
  m_dissolveMaterial = material.get();
  m_dissolveMaterialVersion = material->version();
  m_dissolveRect = rect;
  return m_dissolveName;
}

void SpriteRenderer::Draw(const DrawSpace& space) {
  if (!m_sprite.valid()) return;
  Color tint = color;
  if (material && material->HasColor("_Color")) tint = tint * material->GetColor("_Color");
  tint.a *= space.alpha;
  std::string texture = m_sprite.texture;
  PixelRect rect = m_sprite.rect;
  SpriteBorder border = m_sprite.border;
  if (material && material->dissolves()) {
    float amount = material->GetFloat("_DissoleAmount", 1.0f);
    // Zero or less is fully gone, 1 or more skips the burning, and a material without the value
    // counts as 1.
    if (amount <= 0.0f) return;
    std::string sub = material->GetTexture("_SubTexture");
    int sw = 0, sh = 0;
    if (!sub.empty() && TextureCache::Size(sub, sw, sh)) {
      // The sub texture stands in for the sprite's own region; borders scale with it.
      float kx = static_cast<float>(sw) / std::max(1, rect.width), ky = static_cast<float>(sh) / std::max(1, rect.height);
      // With a region 100 pixels wide and a sub texture of 200, kx is 2 and a left border of 10
      // becomes 20.
      border = {border.left * kx, border.bottom * ky, border.right * kx, border.top * ky};
      texture = sub;
      rect = {0, 0, sw, sh};
    }
    if (amount < 1.0f) {
      PixelRect outRect;
      std::string burnt = DissolvedTexture(texture, rect, outRect);
      if (burnt.empty()) return;
      texture = burnt;
      // The burnt copy starts at 0,0 and has the region's size, so the borders still fit it.
      rect = outRect;
    }
  }

  Vector2 c[4];
  Corners(space, c);
  if (drawMode == SpriteDrawMode::Simple || border.empty()) {
    Graphics::DrawQuad(texture, rect, c, tint);
    return;
  }

  // Nine slices: corners keep their size; drawn smaller than its borders, all four shrink by one factor so the
  // corners keep their shape and never overlap.
  Vector2 s = drawSize();
  // Scaling by the width ratio cancels the border scaling above: 10 pixels at 100 per unit and 20
  // pixels at 200 per unit are both 0.1 units.
  float ppu = m_sprite.pixelsPerUnit * (static_cast<float>(rect.width) / std::max(1, m_sprite.rect.width));
  SpriteBorder fit = SpriteBorder{border.left / ppu, border.bottom / ppu, border.right / ppu, border.top / ppu}
                         .FittedTo(s.x, s.y);
  float L = fit.left, R = fit.right, B = fit.bottom, T = fit.top;
  if (Graphics::software() && std::fabs(s.x) > 0 && std::fabs(s.y) > 0) {
    // The software renderer turns each piece on its own and leaves seams between them: a turned sprite is
    // composed once at its size on screen and turned as one picture.
    Vector2 o0 = Graphics::ToOutput(c[0]), o1 = Graphics::ToOutput(c[1]), o3 = Graphics::ToOutput(c[3]);
    Vector2 e1 = o1 - o0, e3 = o3 - o0;
    // An upright sprite has a level bottom edge and a vertical left edge, even when flipped, and
    // goes on to the separate slices.
    bool turned = std::fabs(e1.y) > 1e-3f || std::fabs(e3.x) > 1e-3f;
    int w = static_cast<int>(std::lround(e1.Magnitude())), h = static_cast<int>(std::lround(e3.Magnitude()));
    if (turned && w > 0 && h > 0) {
      // Output pixels per local unit: a width of 2 shown over 300 pixels gives 150, so a border of
      // 0.1 becomes 15 pixels. If no composed copy comes back, the slices below are drawn instead.
      float kx = static_cast<float>(w) / std::fabs(s.x), ky = static_cast<float>(h) / std::fabs(s.y);
      if (SDL_Texture* whole = Graphics::SlicedCopyOf(texture, rect, border, {L * kx, B * ky, R * kx, T * ky}, w, h)) {
        Graphics::DrawQuad(whole, PixelRect{0, 0, w, h}, c, tint);
        return;
      }
    }
  }
  float x0 = -m_sprite.pivot.x * s.x, y0 = -m_sprite.pivot.y * s.y;
  // Four cuts bound three columns: width 4, centred pivot and borders of 0.5 give -2, -1.5, 1.5,
  // 2.
  float xs[4] = {x0, x0 + L, x0 + s.x - R, x0 + s.x};
  float ys[4] = {y0, y0 + B, y0 + s.y - T, y0 + s.y};
  // Source cuts use the full borders, not the fitted ones, so a corner that had to shrink is
  // scaled down and not cropped.
  int sxs[4] = {rect.x, rect.x + static_cast<int>(std::lround(border.left)),
                rect.x + rect.width - static_cast<int>(std::lround(border.right)), rect.x + rect.width};
  // Texture rows run top to bottom: the bottom slice is the last rows.
  int sys[4] = {rect.y + rect.height, rect.y + rect.height - static_cast<int>(std::lround(border.bottom)),
                rect.y + static_cast<int>(std::lround(border.top)), rect.y};
  const Transform* t = transform();
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
      // The source cuts in sys descend, so the upper edge of row j is sys[j + 1]. With height 64,
      // bottom 10 and top 6 they are 64, 54, 6, 0, and row 0 reads 10 rows from 54.
      PixelRect src{sxs[i], sys[j + 1], sxs[i + 1] - sxs[i], sys[j] - sys[j + 1]};
      if (src.width <= 0 || src.height <= 0) continue;
      Vector2 local[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      Vector2 q[4];
      for (int k = 0; k < 4; ++k) {
        Vector2 p = local[k];
        // Flipping after slicing mirrors each piece together with its place, so the left border
        // ends up on the right.
        if (flipX) p.x = -p.x;
        if (flipY) p.y = -p.y;
        q[k] = space.ToScreen(t->TransformPoint(Vector3{p.x, p.y, 0}));
      }
      Graphics::DrawQuad(texture, src, q, tint, Graphics::SealedEdgesOfSlice(i, j));
    }
  }
}

}  // namespace engine
