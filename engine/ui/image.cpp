/*
 * Turns an image's rectangle and sprite into quads or triangles in screen pixels. Draw settles the
 * tint and picks one of three paths: a single quad, a nine-part grid or a partial polygon. Each
 * path reads the rectangle in local units and sends its points through a Mapper, which applies the
 * object's transform, so scale and rotation need no handling of their own.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"

namespace engine::ui {
namespace {

/// Maps points of the image's local rectangle to screen pixels and texture coordinates.
struct Mapper {
  const Transform* t;
  Rect r;
  Sprite sprite;
  // Stays 0 unless DrawFilled looks the size up; Uv then returns a zero coordinate instead of
  // dividing by zero.
  int texW = 0, texH = 0;

  Vector2 Screen(Vector2 local) const {
    Vector3 w = t->TransformPoint(Vector3{local.x, local.y, 0});
    return {w.x, w.y};
  }
  Vector2 Uv(Vector2 local) const {
    if (texW <= 0 || texH <= 0) return {};
    float fx = r.width != 0 ? (local.x - r.x) / r.width : 0;
    float fy = r.height != 0 ? (local.y - r.y) / r.height : 0;
    // Texture rows run top to bottom.
    return {(sprite.rect.x + fx * sprite.rect.width) / texW, (sprite.rect.y + (1.0f - fy) * sprite.rect.height) / texH};
  }
};

// Draws the points as a triangle fan around the first one, so the outline must be convex or a pie
// that starts with its centre. Points 0 to 4 give triangles 0-1-2, 0-2-3 and 0-3-4.
void DrawPolygon(const Mapper& m, const std::vector<Vector2>& local, Color tint, bool textured) {
  if (local.size() < 3) return;
  std::vector<DrawVertex> v;
  v.reserve(local.size());
  for (Vector2 p : local) v.push_back({m.Screen(p), tint, m.Uv(p)});
  std::vector<int> idx;
  for (size_t i = 1; i + 1 < local.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  if (textured)
    Graphics::DrawTriangles(m.sprite.texture, v, idx);
  else
    Graphics::FillTriangles(v, idx);
}

// Point where a ray from the centre at `angle` (radians) leaves a rectangle of half sizes hw, hh.
Vector2 RayToEdge(Vector2 c, float hw, float hh, float angle) {
  float dx = std::cos(angle), dy = std::sin(angle);
  // A direction nearly parallel to a pair of sides gets a huge distance to them, so the other pair
  // wins. With hw 50, hh 20 and angle 0, tx is 50 and the point lies 50 right of the centre.
  float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetSprite(const std::string& name) { m_sprite = SpriteLibrary::Get(name); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !m_sprite.valid()) return;
  // Goes through the anchors so that the resulting rectangle, not just the size delta, matches the
  // sprite even when the anchors are apart.
  rt->SetSizeWithCurrentAnchors(0, static_cast<float>(m_sprite.rect.width));
  rt->SetSizeWithCurrentAnchors(1, static_cast<float>(m_sprite.rect.height));
}

void Image::Draw(const DrawSpace& space) {
  if (!space.screenSpace) return;  // UI graphics are drawn by their canvas only
  if (!rectTransform()) return;
  Color tint = DrawColor(space);
  if (tint.a <= 0.0f) return;
  bool sprite = m_sprite.valid();
  // A Filled image at 1 or more needs no cut and drops to the simple path, as does a Sliced one
  // without a valid sprite or borders.
  if (type == ImageType::Filled && fillAmount < 1.0f)
    DrawFilled(space, tint);
  else if (type == ImageType::Sliced && sprite && !m_sprite.border.empty())
    DrawSliced(space, tint);
  else
    DrawSimple(space, tint);
}

void Image::DrawSimple(const DrawSpace& /*space*/, Color tint) {
  Rect r = rectTransform()->rect();
  if (preserveAspect && m_sprite.valid() && r.width > 0 && r.height > 0) {
    float aspect = static_cast<float>(m_sprite.rect.width) / static_cast<float>(m_sprite.rect.height);
    // Too wide for the sprite: the width shrinks and the pivot shares out the spare room. A 200 by
    // 100 rectangle with a square sprite becomes 100 wide, moved right by 50 at pivot 0.5.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * rectTransform()->pivot().x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * rectTransform()->pivot().y;
      r.height = h;
    }
  }
  Mapper m{transform(), r, m_sprite};
  Vector2 q[4] = {m.Screen({r.x, r.y}), m.Screen({r.x + r.width, r.y}), m.Screen({r.x + r.width, r.y + r.height}),
                  m.Screen({r.x, r.y + r.height})};
  if (m_sprite.valid()) {
    Graphics::DrawQuad(m_sprite.texture, m_sprite.rect, q, tint);
  } else {
    DrawPolygon(m, {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}, tint,
                false);
  }
}

void Image::DrawSliced(const DrawSpace& /*space*/, Color tint) {
  Rect r = rectTransform()->rect();
  const SpriteBorder& b = m_sprite.border;
  float k = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
  // Corners keep their size; in a rectangle smaller than its borders all four shrink by one factor, so a small
  // button keeps round corners instead of squashed or overlapping ones.
  SpriteBorder fit = SpriteBorder{b.left / k, b.bottom / k, b.right / k, b.top / k}.FittedTo(r.width, r.height);
  float L = fit.left, R = fit.right, B = fit.bottom, T = fit.top;
  const PixelRect& src = m_sprite.rect;
  // Four cut lines per axis bound the nine parts. Width 100 from x = -50 with fitted borders of 10
  // gives -50, -40, 40 and 50.
  float xs[4] = {r.x, r.x + L, r.x + r.width - R, r.x + r.width};
  float ys[4] = {r.y, r.y + B, r.y + r.height - T, r.y + r.height};
  // Source cuts use the sprite's full borders, not the fitted ones, so a shrunken corner still
  // shows its whole picture.
  int sxs[4] = {src.x, src.x + static_cast<int>(std::lround(b.left)),
                src.x + src.width - static_cast<int>(std::lround(b.right)), src.x + src.width};
  // Texture rows run downwards while local y runs up, so the cuts start at the bottom row: y 0,
  // height 64 and borders of 8 give 64, 56, 8 and 0.
  int sys[4] = {src.y + src.height, src.y + src.height - static_cast<int>(std::lround(b.bottom)),
                src.y + static_cast<int>(std::lround(b.top)), src.y};
  Mapper m{transform(), r, m_sprite};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
      PixelRect part{sxs[i], sys[j + 1], sxs[i + 1] - sxs[i], sys[j] - sys[j + 1]};
      // Borders that meet or overlap within the sprite leave no source pixels for the middle.
      if (part.width <= 0 || part.height <= 0) continue;
      Vector2 q[4] = {m.Screen({xs[i], ys[j]}), m.Screen({xs[i + 1], ys[j]}), m.Screen({xs[i + 1], ys[j + 1]}),
                      m.Screen({xs[i], ys[j + 1]})};
      Graphics::DrawQuad(m_sprite.texture, part, q, tint, Graphics::SealedEdgesOfSlice(i, j));
    }
  }
}

void Image::DrawFilled(const DrawSpace& /*space*/, Color tint) {
  float amount = mathf::Clamp01(fillAmount);
  if (amount <= 0.0f) return;
  Rect r = rectTransform()->rect();
  Mapper m{transform(), r, m_sprite};
  // Texture coordinates need the texture's size; if the lookup fails, the shape is filled with the
  // plain tint.
  bool textured = m_sprite.valid() && TextureCache::Size(m_sprite.texture, m.texW, m.texH);
  std::vector<Vector2> poly;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * amount;
    // Origin 1 puts the strip at the far edge: width 100 from x = -50 at amount 0.25 starts at 25.
    float x0 = fillOrigin == 1 ? r.x + r.width - w : r.x;
    poly = {{x0, r.y}, {x0 + w, r.y}, {x0 + w, r.y + r.height}, {x0, r.y + r.height}};
  } else if (fillMethod == FillMethod::Vertical) {
    float h = r.height * amount;
    float y0 = fillOrigin == 1 ? r.y + r.height - h : r.y;
    poly = {{r.x, y0}, {r.x + r.width, y0}, {r.x + r.width, y0 + h}, {r.x, y0 + h}};
  } else {
    // A fan from the centre. The rectangle's corners are added as vertices so its edges stay straight.
    Vector2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Origins outside 0..3 clamp to the nearest entry, which keeps the table index in range.
    float start = starts[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
    float sweep = amount * 2.0f * kPi;
    float dir = fillClockwise ? -1.0f : 1.0f;
    std::vector<float> steps{0.0f};
    const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    for (float a : corners) {
      // Angle from the start to this corner along the fill direction, brought into one turn; the
      // added 4π keeps fmod's argument positive. For a square filled clockwise from -90°, the
      // corner at 45° gives -135°, hence 225°.
      float d = std::fmod((a - start) * dir + 4.0f * kPi, 2.0f * kPi);
      // Corners beyond the sweep are left out, and so is one lying on the first or last ray, which
      // would repeat that vertex.
      if (d > 1e-5f && d < sweep - 1e-5f) steps.push_back(d);
    }
    steps.push_back(sweep);
    // The corners were collected in a fixed order, not from the start angle; unsorted, the fan
    // would fold over itself.
    std::sort(steps.begin(), steps.end());
    poly.push_back(c);
    for (float d : steps) poly.push_back(RayToEdge(c, hw, hh, start + dir * d));
  }
  DrawPolygon(m, poly, tint, textured);
}

}  // namespace engine::ui
