#pragma once
// ArtStyle: the shared look of the game's art — one light from the upper left, soft drop shadows, dark
// outlines, bevels and glossy sheens — so boards, screws, items and icons read as one set.

#include "engine/raster/canvas.h"
#include "engine/raster/rgba.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/mask.h"
#include "engine/raster/point_f.h"

namespace game {

class ArtStyle {
 public:
  /// Unit vector from a surface towards the light, in image coordinates (up and a little left).
  static engine::PointF LightDirection();

  /// Pixel box [x0, x1) × [y0, y1) of the covered part of a mask (all 0 when empty).
  static void MaskBounds(const engine::Mask& mask, int& x0, int& y0, int& x1, int& y1);

  /// Soft shadow of a silhouette moved by (dx, dy) pixels and blurred by `blur` (sigma, pixels).
  static void DropShadow(engine::Canvas& canvas, const engine::Mask& silhouette, float dx, float dy, float blur,
                         const engine::Rgba& color);
  /// The silhouette of `field` grown by `width` pixels, painted in `color` (paint it before the fill).
  static void Outline(engine::Canvas& canvas, const engine::DistanceField& field, float width,
                      const engine::Rgba& color);
  /// Fills a region with a gradient running from its top (`top`) to its bottom (`bottom`).
  static void FillVertical(engine::Canvas& canvas, const engine::Mask& region, const engine::Rgba& top,
                           const engine::Rgba& bottom);
  /// Edge lighting within `width` pixels of the region's edge: raised edges catch the light at the upper left
  /// and fall into shade at the lower right; `recessed` swaps that for cut-in shapes.
  static void Bevel(engine::Canvas& canvas, const engine::Mask& region, const engine::DistanceField& field,
                    float width, float highlight, float shade, bool recessed = false);
  /// A white sheen over the upper part of a region, `inset` pixels inside its edge, fading from y0 to y1.
  static void Gloss(engine::Canvas& canvas, const engine::Mask& region, const engine::DistanceField& field,
                    float alpha, float inset, float y0, float y1);

  /// Everything a sticker-like shape gets, in one call.
  struct Sticker {
    /// Fill at the top of the shape.
    engine::Rgba top = engine::Rgba(1, 1, 1, 1);
    /// Fill at the bottom of the shape.
    engine::Rgba bottom = engine::Rgba(0.8f, 0.8f, 0.8f, 1);
    /// Outline colour (alpha 0: no outline).
    engine::Rgba outline = engine::Rgba(0.15f, 0.12f, 0.1f, 1);
    /// Outline width, pixels.
    float outlineWidth = 4.0f;
    /// Shadow opacity (0: none).
    float shadowAlpha = 0.3f;
    /// Shadow offset downwards, pixels.
    float shadowDy = 4.0f;
    /// Shadow blur sigma, pixels.
    float shadowBlur = 3.0f;
    /// Bevel width, pixels (0: none).
    float bevelWidth = 6.0f;
    /// Bevel light strength 0..1.
    float highlight = 0.45f;
    /// Bevel shade strength 0..1.
    float shade = 0.3f;
    /// Sheen opacity over the upper half (0: none).
    float gloss = 0.25f;
  };
  /// Shadow, outline, gradient fill, bevel and sheen of one shape.
  static void DrawSticker(engine::Canvas& canvas, const engine::Mask& shape, const Sticker& style);
};

}  // namespace game
