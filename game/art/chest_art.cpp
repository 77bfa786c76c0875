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

void Gold(Canvas& canvas, const Mask& gold, const IconGrid& g) {
  const DistanceField gf = DistanceField::FromMask(gold);
  ArtStyle::Outline(canvas, gf, g[1.6f], kInk);
  ArtStyle::FillVertical(canvas, gold, Rgba::FromHex(0xFFE27A), Rgba::FromHex(0xE79A16));
  ArtStyle::Bevel(canvas, gold, gf, g[2.5f], 0.6f, 0.3f);
}

}  // namespace

Image ChestArt::Body(int sizePx) {
  const int s = std::max(16, sizePx);
  const IconGrid g(s);
  Canvas canvas(s, s);
  // The inside: the back wall behind the opening, lit from below by what the chest holds.
  Mask inside(s, s);
  Rasterizer::FillRoundedRect(inside, g[15], g[34], g[85], g[52], g[5]);
  const DistanceField inf = DistanceField::FromMask(inside);
  ArtStyle::Outline(canvas, inf, g[3.2f], kInk);
  Gradient light;
  light.Add(0.0f, Rgba::FromHex(0x5A2F12)).Add(0.6f, Rgba::FromHex(0xB8641E)).Add(1.0f, Rgba::FromHex(0xFFD56A));
  canvas.FillLinear(inside, light, g(50, 34), g(50, 52));
  Mask body(s, s);
  Rasterizer::FillRoundedRect(body, g[12], g[48], g[88], g[88], g[6]);
  const DistanceField bf = DistanceField::FromMask(body);
  ArtStyle::DropShadow(canvas, bf.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, bf, g[3.2f], kInk);
  ArtStyle::FillVertical(canvas, body, Rgba::FromHex(0xC07533), Rgba::FromHex(0x8A4A1C));
  ArtStyle::Bevel(canvas, body, bf, g[4], 0.4f, 0.3f);
  Mask planks(s, s);
  Rasterizer::FillRoundedRect(planks, g[14], g[67], g[86], g[68.2f], 0);
  canvas.Fill(planks, kInk.WithAlpha(0.35f));
  Mask bands(s, s);
  Rasterizer::FillRoundedRect(bands, g[22], g[48], g[31], g[87], g[1.5f]);
  Rasterizer::FillRoundedRect(bands, g[69], g[48], g[78], g[87], g[1.5f]);
  bands.Combine(body, CoverOp::Intersect);
  Mask plate(s, s);
  Rasterizer::FillRoundedRect(plate, g[40], g[50], g[60], g[68], g[4]);
  bands.Combine(plate, CoverOp::Union);
  Gold(canvas, bands, g);
  Mask keyhole(s, s);
  Rasterizer::FillCircle(keyhole, g(50, 56), g[3.2f]);
  Rasterizer::FillPolygon(keyhole, {g(48.4f, 57), g(51.6f, 57), g(52.6f, 64), g(47.4f, 64)});
  canvas.Fill(keyhole, kInk);
  return canvas.ToImage();
}

Image ChestArt::Lid(int sizePx) {
  const int s = std::max(16, sizePx);
  const IconGrid g(s);
  Canvas canvas(s, s);
  Mask lid(s, s);
  Rasterizer::FillRoundedRect(lid, g[12], g[20], g[88], g[52], g[16]);
  Rasterizer::FillRoundedRect(lid, g[12], g[36], g[88], g[52], g[3]);
  const DistanceField lf = DistanceField::FromMask(lid);
  ArtStyle::DropShadow(canvas, lf.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, 0.25f));
  ArtStyle::Outline(canvas, lf, g[3.2f], kInk);
  ArtStyle::FillVertical(canvas, lid, Rgba::FromHex(0xD98B45), Rgba::FromHex(0xA85E27));
  ArtStyle::Bevel(canvas, lid, lf, g[4], 0.4f, 0.3f);
  Mask plank(s, s);
  Rasterizer::FillRoundedRect(plank, g[14], g[34], g[86], g[35.2f], 0);
  canvas.Fill(plank, kInk.WithAlpha(0.35f));
  Mask bands(s, s);
  Rasterizer::FillRoundedRect(bands, g[22], g[21], g[31], g[52], g[1.5f]);
  Rasterizer::FillRoundedRect(bands, g[69], g[21], g[78], g[52], g[1.5f]);
  bands.Combine(lid, CoverOp::Intersect);
  Mask latch(s, s);
  Rasterizer::FillRoundedRect(latch, g[44], g[42], g[56], g[54], g[3]);
  bands.Combine(latch, CoverOp::Union);
  Gold(canvas, bands, g);
  ArtStyle::Gloss(canvas, lid, lf, 0.25f, g[3], g[20], g[40]);
  return canvas.ToImage();
}

Image ChestArt::Glow(int sizePx) {
  const int s = std::max(16, sizePx);
  const float S = static_cast<float>(s);
  Canvas canvas(s, s);
  Mask disc(s, s);
  Rasterizer::FillCircle(disc, {S * 0.5f, S * 0.5f}, S * 0.5f);
  Gradient fade;
  fade.Add(0.0f, Rgba(1.0f, 0.98f, 0.85f, 0.95f))
      .Add(0.35f, Rgba(1.0f, 0.88f, 0.45f, 0.6f))
      .Add(1.0f, Rgba(1.0f, 0.8f, 0.3f, 0.0f));
  canvas.FillRadial(disc, fade, {S * 0.5f, S * 0.5f}, S * 0.5f);
  return canvas.ToImage();
}

}  // namespace game
