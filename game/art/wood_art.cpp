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

BoardArt WoodArt::Render(const BoardOutline& outline, const Rgba& tintIn, uint32_t seed, const Style& styleIn) {
  BoardArt art;
  if (outline.Empty()) return art;
  Style style = styleIn;
  float minX, minY, maxX, maxY;
  outline.Bounds(minX, minY, maxX, maxY);
  const float spanX = maxX - minX, spanY = maxY - minY;
  if (!(spanX > 0.0f) || !(spanY > 0.0f)) return art;
  float ppu = std::max(1.0f, style.pixelsPerUnit);
  const float longest = std::max(spanX, spanY);
  if (longest * ppu > style.maxSide) ppu = std::max(1.0f, style.maxSide / longest);

  const float shadowDx = style.shadowDx * ppu, shadowDy = style.shadowDy * ppu, blur = style.shadowBlur * ppu;
  const float radius = std::max(0.0f, style.cornerRadius * ppu);
  const int margin = static_cast<int>(std::ceil(std::max({std::fabs(shadowDx), std::fabs(shadowDy), radius}) +
                                                3.0f * blur + 3.0f));
  const int w = static_cast<int>(std::ceil(spanX * ppu)) + 2 * margin;
  const int h = static_cast<int>(std::ceil(spanY * ppu)) + 2 * margin;
  const float ox = margin - minX * ppu;
  const float oy = margin + maxY * ppu;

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
  const int woodW = std::min(w - margin, std::max(1, static_cast<int>(std::ceil(spanX * ppu - 0.01f))));
  const int woodH = std::min(h - margin, std::max(1, static_cast<int>(std::ceil(spanY * ppu - 0.01f))));
  art.wood = canvas.ToImage().Cropped(margin, margin, woodW, woodH);
  art.shadow = shadow.ToImage();
  art.pixelsPerUnit = ppu;
  art.originX = ox - margin;
  art.originY = oy - margin;
  art.shadowOriginX = ox;
  art.shadowOriginY = oy;
  art.margin = margin;
  // Only a rectangle keeps its shape when its middle is stretched and its corners are not; any other outline
  // stretches as one picture, as its collider does.
  if (IsAxisRectangle(outline)) {
    const int border = static_cast<int>(std::ceil(std::max(radius, bevel))) + 4;
    art.nineSlice = {std::min(border, woodW / 2), std::min(border, woodH / 2), std::min(border, woodW / 2),
                     std::min(border, woodH / 2)};
  }
  return art;
}

}  // namespace game
