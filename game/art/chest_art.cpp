/*
 * Paints the chest's body, lid and glow as separate square images. Body and Lid place their shapes
 * on the same grid, so the two images line up when drawn at one size; both pass their wooden shape
 * and a gold fitting to BandedWood, which finishes the metal through Gold. Painting runs from back
 * to front, so the order of calls decides what stays visible. Glow stands apart and works directly
 * in pixels.
 */
#include "game/art/chest_art.h"

#include <algorithm>

#include "engine/raster/canvas.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"
#include "game/art/icon_grid.h"

namespace game {

using engine::Canvas;
using engine::CoverOp;
using engine::DistanceField;
using engine::Gradient;
using engine::Image;
using engine::Mask;
using engine::Rasterizer;
using engine::Rgba;

namespace {

const Rgba kInk = Rgba::FromHex(0x3A1F0E);

// The rim goes down first, then the fill, then the bevel that shades the filled metal.
void Gold(Canvas& canvas, const Mask& gold, const IconGrid& g) {
  const DistanceField gf = DistanceField::FromMask(gold);
  ArtStyle::Outline(canvas, gf, g[1.6f], kInk);
  ArtStyle::FillVertical(canvas, gold, Rgba::FromHex(0xFFE27A), Rgba::FromHex(0xE79A16));
  ArtStyle::Bevel(canvas, gold, gf, g[2.5f], 0.6f, 0.3f);
}

/// A wooden part of the chest: its shadow, ink rim, wood from `top` to `bottom`, bevel, one plank seam at
/// `seamY` and two gold bands from `bandTop` to `bandBottom` joined with `fitting` (the lock plate or the latch).
/// Returns the piece's distance field for what is drawn over it.
DistanceField BandedWood(Canvas& canvas, const Mask& piece, const IconGrid& g, float shadowAlpha, Rgba top, Rgba bottom,
                float seamY, float bandTop, float bandBottom, const Mask& fitting) {
  // The scratch masks are made s × s from the width alone, so `piece` must be square and as large
  // as the canvas.
  const int s = piece.Width();
  const DistanceField df = DistanceField::FromMask(piece);
  ArtStyle::DropShadow(canvas, df.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, shadowAlpha));
  ArtStyle::Outline(canvas, df, g[3.2f], kInk);
  ArtStyle::FillVertical(canvas, piece, top, bottom);
  ArtStyle::Bevel(canvas, piece, df, g[4], 0.4f, 0.3f);
  Mask seam(s, s);
  Rasterizer::FillRoundedRect(seam, g[14], g[seamY], g[86], g[seamY + 1.2f], 0);
  canvas.Fill(seam, kInk.WithAlpha(0.35f));
  Mask bands(s, s);
  Rasterizer::FillRoundedRect(bands, g[22], g[bandTop], g[31], g[bandBottom], g[1.5f]);
  Rasterizer::FillRoundedRect(bands, g[69], g[bandTop], g[78], g[bandBottom], g[1.5f]);
  // The order matters: the bands are cut to the wood's rounded outline first, and the fitting is
  // added afterwards so that it may stick out. The lid's latch needs this, as it reaches down to
  // 54 while the lid ends at 52.
  bands.Combine(piece, CoverOp::Intersect);
  bands.Combine(fitting, CoverOp::Union);
  Gold(canvas, bands, g);
  return df;
}

}  // namespace

Image ChestArt::Body(int sizePx) {
  const int s = std::max(16, sizePx);
  const IconGrid g(s);
  Canvas canvas(s, s);
  // The inside: the back wall behind the opening, lit from below by what the chest holds.
  Mask inside(s, s);
  // The opening runs down to 52 but the front planks start at 48 and are painted later, so its
  // lower edge is hidden. What shows of the gradient ends at (48 - 34) / (52 - 34), about 0.78 of
  // its length.
  Rasterizer::FillRoundedRect(inside, g[15], g[34], g[85], g[52], g[5]);
  const DistanceField inf = DistanceField::FromMask(inside);
  ArtStyle::Outline(canvas, inf, g[3.2f], kInk);
  Gradient light;
  light.Add(0.0f, Rgba::FromHex(0x5A2F12)).Add(0.6f, Rgba::FromHex(0xB8641E)).Add(1.0f, Rgba::FromHex(0xFFD56A));
  canvas.FillLinear(inside, light, g(50, 34), g(50, 52));
  Mask body(s, s);
  Rasterizer::FillRoundedRect(body, g[12], g[48], g[88], g[88], g[6]);
  Mask plate(s, s);
  Rasterizer::FillRoundedRect(plate, g[40], g[50], g[60], g[68], g[4]);
  BandedWood(canvas, body, g, 0.3f, Rgba::FromHex(0xC07533), Rgba::FromHex(0x8A4A1C), 67, 48, 87, plate);
  Mask keyhole(s, s);
  Rasterizer::FillCircle(keyhole, g(50, 56), g[3.2f]);
  // The slot starts at 57, inside the circle that reaches 59.2, so both fill as one keyhole. It
  // must come after BandedWood, or the gold plate would cover it.
  Rasterizer::FillPolygon(keyhole, {g(48.4f, 57), g(51.6f, 57), g(52.6f, 64), g(47.4f, 64)});
  canvas.Fill(keyhole, kInk);
  return canvas.ToImage();
}

Image ChestArt::Lid(int sizePx) {
  const int s = std::max(16, sizePx);
  const IconGrid g(s);
  Canvas canvas(s, s);
  Mask lid(s, s);
  // The first rectangle rounds its corners by 16, which suits the domed top. The second covers the
  // lowest 16 units, 36 to 52, with a radius of 3 and so squares off the bottom corners. The lower
  // left corner (12, 52) is the hinge point given by kHingeX and kHingeY, so they must change
  // together.
  Rasterizer::FillRoundedRect(lid, g[12], g[20], g[88], g[52], g[16]);
  Rasterizer::FillRoundedRect(lid, g[12], g[36], g[88], g[52], g[3]);
  Mask latch(s, s);
  Rasterizer::FillRoundedRect(latch, g[44], g[42], g[56], g[54], g[3]);
  const DistanceField lf =
      BandedWood(canvas, lid, g, 0.25f, Rgba::FromHex(0xD98B45), Rgba::FromHex(0xA85E27), 34, 21, 52, latch);
  ArtStyle::Gloss(canvas, lid, lf, 0.25f, g[3], g[20], g[40]);
  return canvas.ToImage();
}

Image ChestArt::Glow(int sizePx) {
  const int s = std::max(16, sizePx);
  const float S = static_cast<float>(s);
  Canvas canvas(s, s);
  Mask disc(s, s);
  Rasterizer::FillCircle(disc, {S * 0.5f, S * 0.5f}, S * 0.5f);
  // Alpha falls from 0.95 through 0.6 to 0 exactly at the disc's edge, so the light ends without a
  // visible rim.
  Gradient fade;
  fade.Add(0.0f, Rgba(1.0f, 0.98f, 0.85f, 0.95f))
      .Add(0.35f, Rgba(1.0f, 0.88f, 0.45f, 0.6f))
      .Add(1.0f, Rgba(1.0f, 0.8f, 0.3f, 0.0f));
  canvas.FillRadial(disc, fade, {S * 0.5f, S * 0.5f}, S * 0.5f);
  return canvas.ToImage();
}

}  // namespace game
