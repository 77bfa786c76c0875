#include "game/art/wood_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/raster/distance_field.h"
#include "engine/raster/noise.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"
#include "game/art/board_palette.h"
#include "game/art/wood_grain.h"

namespace game {

using engine::Canvas;
using engine::Rgba;
using engine::DistanceField;
using engine::Mask;
using engine::Noise;
using engine::PointF;

namespace {

// One polygon whose every edge runs along x or y and that fills its box: a rectangle.
bool IsAxisRectangle(const BoardOutline& outline) {
  if (outline.polygons.size() != 1) return false;
  const auto& poly = outline.polygons.front();
  if (poly.size() < 4) return false;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const PointF& a = poly[i];
    const PointF& b = poly[(i + 1) % n];
    if (std::fabs(a.x - b.x) > 1e-4f && std::fabs(a.y - b.y) > 1e-4f) return false;
  }
  float minX, minY, maxX, maxY;
  outline.Bounds(minX, minY, maxX, maxY);
  double area = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i)
    area += static_cast<double>(poly[i].x) * poly[(i + 1) % n].y - static_cast<double>(poly[(i + 1) % n].x) * poly[i].y;
  return std::fabs(std::fabs(area) * 0.5 - static_cast<double>(maxX - minX) * (maxY - minY)) <
         1e-3 * (maxX - minX) * (maxY - minY);
}

}  // namespace

BoardArt WoodArt::Render(const BoardOutline& outline, const Rgba& tint, uint32_t seed) {
  return Render(outline, tint, seed, Style());
}

BoardArt WoodArt::RenderKind(std::string_view kind, const BoardOutline& outline, uint32_t seed) {
  return RenderKind(kind, outline, seed, Style());
}

BoardArt WoodArt::RenderKind(std::string_view kind, const BoardOutline& outline, uint32_t seed, const Style& style) {
  return Render(outline, BoardPalette::TintForKind(kind), seed, style);
}

namespace {

// Where everything of a board's pictures lies, worked out from the outline alone.
struct Frame {
  float minX = 0, minY = 0, maxX = 0, maxY = 0, spanX = 0, spanY = 0, ppu = 1, longest = 0;
  float shadowDx = 0, shadowDy = 0, blur = 0, radius = 0;
  int margin = 0, w = 0, h = 0, woodW = 0, woodH = 0;
  float ox = 0, oy = 0;
};

bool FrameOf(const BoardOutline& outline, const WoodArt::Style& style, Frame& f) {
  if (outline.Empty()) return false;
  outline.Bounds(f.minX, f.minY, f.maxX, f.maxY);
  f.spanX = f.maxX - f.minX;
  f.spanY = f.maxY - f.minY;
  if (!(f.spanX > 0.0f) || !(f.spanY > 0.0f)) return false;
  f.ppu = std::max(1.0f, style.pixelsPerUnit);
  f.longest = std::max(f.spanX, f.spanY);
  if (f.longest * f.ppu > style.maxSide) f.ppu = std::max(1.0f, style.maxSide / f.longest);
  const float ppu = f.ppu;
  f.shadowDx = style.shadowDx * ppu;
  f.shadowDy = style.shadowDy * ppu;
  f.blur = style.shadowBlur * ppu;
  f.radius = std::max(0.0f, style.cornerRadius * ppu);
  f.margin = static_cast<int>(std::ceil(std::max({std::fabs(f.shadowDx), std::fabs(f.shadowDy), f.radius}) +
                                        3.0f * f.blur + 3.0f));
  f.w = static_cast<int>(std::ceil(f.spanX * ppu)) + 2 * f.margin;
  f.h = static_cast<int>(std::ceil(f.spanY * ppu)) + 2 * f.margin;
  f.ox = f.margin - f.minX * ppu;
  f.oy = f.margin + f.maxY * ppu;
  f.woodW = std::min(f.w - f.margin, std::max(1, static_cast<int>(std::ceil(f.spanX * ppu - 0.01f))));
  f.woodH = std::min(f.h - f.margin, std::max(1, static_cast<int>(std::ceil(f.spanY * ppu - 0.01f))));
  return true;
}

// Everything of BoardArt but the pixels.
void Place(const BoardOutline& outline, const WoodArt::Style& style, const Frame& f, BoardArt& art) {
  art.pixelsPerUnit = f.ppu;
  art.originX = f.ox - f.margin;
  art.originY = f.oy - f.margin;
  art.shadowOriginX = f.ox;
  art.shadowOriginY = f.oy;
  art.margin = f.margin;
  // Only a rectangle keeps its shape when its middle is stretched and its corners are not; any other outline
  // stretches as one picture, as its collider does.
  if (IsAxisRectangle(outline)) {
    const float bevel = style.bevelWidth * f.ppu;
    const int border = static_cast<int>(std::ceil(std::max(f.radius, bevel))) + 4;
    art.nineSlice = {std::min(border, f.woodW / 2), std::min(border, f.woodH / 2), std::min(border, f.woodW / 2),
                     std::min(border, f.woodH / 2)};
  }
}

}  // namespace

WoodArt::Layout WoodArt::LayoutOf(const BoardOutline& outline, const Style& style) {
  Layout layout;
  Frame f;
  if (!FrameOf(outline, style, f)) return layout;
  Place(outline, style, f, layout.art);
  layout.woodWidth = f.woodW;
  layout.woodHeight = f.woodH;
  layout.shadowWidth = f.w;
  layout.shadowHeight = f.h;
  return layout;
}

BoardArt WoodArt::Render(const BoardOutline& outline, const Rgba& tintIn, uint32_t seed, const Style& styleIn) {
  BoardArt art;
  const Style style = styleIn;
  Frame f;
  if (!FrameOf(outline, style, f)) return art;
  const float minX = f.minX, minY = f.minY, maxX = f.maxX, maxY = f.maxY, spanX = f.spanX, spanY = f.spanY;
  const float ppu = f.ppu, longest = f.longest;
  const float shadowDx = f.shadowDx, shadowDy = f.shadowDy, blur = f.blur;
  const int margin = f.margin, w = f.w, h = f.h;
  const float ox = f.ox, oy = f.oy;

  // Rounded corners are cut into the outline itself, so one distance field serves bevel and edge.
  const BoardOutline rounded = outline.Filleted(style.cornerRadius);
  std::vector<engine::Rasterizer::Polygon> polys;
  for (const auto& poly : rounded.polygons) {
    engine::Rasterizer::Polygon p;
    for (const PointF& q : poly) p.push_back({ox + q.x * ppu, oy - q.y * ppu});
    polys.push_back(std::move(p));
  }
  Mask raw(w, h);
  engine::Rasterizer::FillPolygons(raw, polys, engine::FillRule::NonZero);

  const Mask& shape = raw;
  const DistanceField field = DistanceField::FromMask(raw);

  const Rgba tint = tintIn.WithAlpha(1.0f).Clamped();
  const WoodGrain grain(tint, seed, style.grain);
  const bool alongX = spanX >= spanY;
  // Round boards (discs, rings) fill about π/4 of their box, or less with a hole; squares fill all of it and
  // L or triangle shapes about half, so the fill ratio tells them apart.
  const double fill = raw.Sum() / (static_cast<double>(spanX) * spanY * ppu * ppu);
  const bool roundish = std::fabs(spanX - spanY) < 0.12f * longest && fill > 0.56 && fill < 0.83;
  // Ring-shaped grain for round boards, centred a little off the middle like a real log.
  const float cx = (minX + maxX) * 0.5f + (Noise::HashFloat(seed, 1) - 0.5f) * 0.3f * spanX;
  const float cy = (minY + maxY) * 0.5f + (Noise::HashFloat(seed, 2) - 0.5f) * 0.3f * spanY;
  const float grainOffset = Noise::HashFloat(seed, 3) * 40.0f;

  int bx0, by0, bx1, by1;
  ArtStyle::MaskBounds(shape, bx0, by0, bx1, by1);
  const float bh = std::max(1, by1 - by0);

  Canvas canvas(w, h);
  canvas.Shade(shape, [&](int x, int y) {
    const float u = (x + 0.5f - ox) / ppu, v = (oy - (y + 0.5f)) / ppu;
    float a, b;
    if (roundish) {
      a = u + grainOffset;
      b = std::hypot(u - cx, v - cy);
    } else {
      a = (alongX ? u : v) + grainOffset;
      b = alongX ? v : u;
    }
    Rgba c = grain.At(a, b);
    // Gentle top-to-bottom light across the whole board.
    const float t = (y + 0.5f - by0) / bh;
    const float lightK = 1.05f - 0.1f * t;
    return Rgba(c.r * lightK, c.g * lightK, c.b * lightK, 1.0f).Clamped();
  });
  const float bevel = style.bevelWidth * ppu;
  ArtStyle::Bevel(canvas, shape, field, bevel, 0.5f, 0.38f);
  // A faint second highlight line just inside the bevel gives the edge a rounded, polished feel.
  const Rgba edge = tint.Darker(0.55f).Saturated(1.2f);
  canvas.Shade(shape, [&](int x, int y) {
    const float s = field.At(x, y);
    const float line = std::clamp(1.0f - s / std::max(0.5f, style.edgeLine), 0.0f, 1.0f);
    return edge.WithAlpha(0.75f * line);
  });

  Canvas shadow(w, h);
  ArtStyle::DropShadow(shadow, shape, shadowDx, shadowDy, blur, Rgba(0, 0, 0, style.shadowAlpha));

  // The wood picture is exactly the outline's box: drawn at any size (plain or nine-sliced) its edges land on the
  // collider's. The shadow keeps the margin it spreads into and is drawn under the board, outside its outline.
  art.wood = canvas.ToImage().Cropped(margin, margin, f.woodW, f.woodH);
  art.shadow = shadow.ToImage();
  Place(outline, style, f, art);
  return art;
}

}  // namespace game
