/*
 * Paints light, shade and shadow onto a canvas from two descriptions of a shape: a coverage mask
 * that says where to paint and a distance field that says how deep inside the edge a pixel lies.
 * DrawSticker() derives the field from the mask once and runs the other steps from back to front.
 * When calling the steps singly, pass a field made from the same mask, or the edge effects will
 * not follow the shape.
 */
#include "game/art/art_style.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Canvas;
using engine::Rgba;
using engine::DistanceField;
using engine::Mask;
using engine::PointF;

PointF ArtStyle::LightDirection() { return PointF{-0.45f, -0.89f}.Normalized(); }

// The box starts inside out, so the first covered pixel sets all four sides. A lone pixel at (3,
// 5) gives 3, 5, 4, 6. An empty mask leaves it inside out, which the last line turns into zeros.
void ArtStyle::MaskBounds(const Mask& mask, int& x0, int& y0, int& x1, int& y1) {
  x0 = mask.Width();
  y0 = mask.Height();
  x1 = y1 = 0;
  for (int y = 0; y < mask.Height(); ++y) {
    const float* row = mask.Row(y);
    for (int x = 0; x < mask.Width(); ++x) {
      if (row[x] <= 0.0f) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0;
}

void ArtStyle::DropShadow(Canvas& canvas, const Mask& silhouette, float dx, float dy, float blur, const Rgba& color) {
  if (color.a <= 0.0f) return;
  Mask moved = silhouette.ShiftedSubpixel(dx, dy);
  moved = moved.Blurred(blur);
  canvas.Fill(moved, color);
}

void ArtStyle::Outline(Canvas& canvas, const DistanceField& field, float width, const Rgba& color) {
  if (color.a <= 0.0f || width <= 0.0f) return;
  canvas.Fill(field.Offset(width), color);
}

void ArtStyle::FillVertical(Canvas& canvas, const Mask& region, const Rgba& top, const Rgba& bottom) {
  int x0, y0, x1, y1;
  MaskBounds(region, x0, y0, x1, y1);
  // At least 1, so an empty region cannot divide by zero. Rows are sampled at their centres: over
  // 4 rows the blend is 0.125, 0.375, 0.625 and 0.875.
  const float h = std::max(1, y1 - y0);
  canvas.Shade(region, [&](int, int y) { return Rgba::Lerp(top, bottom, (y + 0.5f - y0) / h); });
}

void ArtStyle::Bevel(Canvas& canvas, const Mask& region, const DistanceField& field, float width, float highlight,
                     float shade, bool recessed) {
  if (width <= 0.0f) return;
  const PointF light = LightDirection();
  const int w = std::min(canvas.Width(), region.Width()), h = std::min(canvas.Height(), region.Height());
  for (int y = 0; y < h; ++y) {
    const float* row = region.Row(y);
    for (int x = 0; x < w; ++x) {
      const float cov = row[x];
      if (cov <= 0.0f) continue;
      const float s = field.At(x, y);
      if (s >= width) continue;
      const PointF n = field.Gradient(x, y).Normalized();  // towards the inside
      // The gradient points inwards, so a raised edge faces the light when its inward normal
      // points away from it. A top edge has normal (0, 1) and facing of about +0.89, hence a
      // highlight.
      float facing = recessed ? n.Dot(light) : -n.Dot(light);
      // Antialiased edge pixels can have a negative distance; they count as being right on the
      // edge.
      const float t = std::clamp(1.0f - std::max(s, 0.0f) / width, 0.0f, 1.0f);
      // Falls off as t to the power 1.5: halfway in, t = 0.5 gives about 0.35.
      const float weight = t * std::sqrt(t);
      if (facing > 0.0f) canvas.Blend(x, y, Rgba(1, 1, 1, 1), cov * weight * facing * highlight);
      else canvas.Blend(x, y, Rgba(0, 0, 0, 1), cov * weight * -facing * shade);
    }
  }
}

void ArtStyle::Gloss(Canvas& canvas, const Mask& region, const DistanceField& field, float alpha, float inset,
                     float y0, float y1) {
  if (alpha <= 0.0f || y1 <= y0) return;
  canvas.Shade(
      region,
      [&](int x, int y) {
        // Ramps up over 1.5 pixels past the inset so the sheen has no jagged border.
        const float inside = std::clamp((field.At(x, y) - inset) / 1.5f, 0.0f, 1.0f);
        const float t = std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f);
        const float fade = (1.0f - t) * (1.0f - t);
        return Rgba(1, 1, 1, alpha * inside * fade);
      });
}

void ArtStyle::DrawSticker(Canvas& canvas, const Mask& shape, const Sticker& s) {
  const DistanceField field = DistanceField::FromMask(shape);
  if (s.shadowAlpha > 0.0f) {
    // The shadow is cast by the outlined shape; cast by the bare shape, it would be partly hidden
    // under the outline.
    const Mask grown = s.outline.a > 0.0f ? field.Offset(s.outlineWidth) : shape;
    DropShadow(canvas, grown, 0.0f, s.shadowDy, s.shadowBlur, Rgba(0, 0, 0, s.shadowAlpha));
  }
  Outline(canvas, field, s.outlineWidth, s.outline);
  FillVertical(canvas, shape, s.top, s.bottom);
  Bevel(canvas, shape, field, s.bevelWidth, s.highlight, s.shade);
  if (s.gloss > 0.0f) {
    int x0, y0, x1, y1;
    MaskBounds(shape, x0, y0, x1, y1);
    // The sheen ends at 55 percent of the height: for rows 100 to 200 it fades out at 155.
    Gloss(canvas, shape, field, s.gloss, s.bevelWidth * 0.6f, static_cast<float>(y0),
          y0 + (y1 - y0) * 0.55f);
  }
}

}  // namespace game
