/*
 * Paints two families of round holes, with measures taken as fractions of the image size.
 * BackdropHole and TintableHole share DrawSocket, which fills a rim and a dark bore over it.
 * BoardHole instead shades two rings and leaves the middle empty, and BoardHoleMask fills that
 * middle. InnerRadiusFraction ties those two together, so their images must be made at the same
 * size to fit.
 */
#include "game/art/hole_art.h"

#include <algorithm>
#include <cmath>

#include "engine/raster/canvas.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"

namespace game {

using engine::Canvas;
using engine::Rgba;
using engine::DistanceField;
using engine::Gradient;
using engine::Image;
using engine::Mask;
using engine::PointF;
using engine::Rasterizer;

namespace {

// One row of the table below; a row's position there is the skin index that BackdropHole takes.
struct HoleLook {
  Rgba rim;
  Rgba bore;
};

// Rim colours chosen to sit well on the matching backdrop plates (UiArt board skins).
const HoleLook kLooks[] = {
    {Rgba::FromHex(0xE6C08E), Rgba::FromHex(0x2B1D14)},  // light wood
    {Rgba::FromHex(0xA87450), Rgba::FromHex(0x22150D)},  // walnut
    {Rgba::FromHex(0xB9C6D3), Rgba::FromHex(0x1C232B)},  // brushed steel
    {Rgba::FromHex(0xC9C4BC), Rgba::FromHex(0x25221F)},  // stone
    {Rgba::FromHex(0xF5C6D6), Rgba::FromHex(0x3A1E2A)},  // candy
    {Rgba::FromHex(0x9FD3A8), Rgba::FromHex(0x14281A)},  // mint
    {Rgba::FromHex(0xD98B74), Rgba::FromHex(0x2A110B)},  // cherry wood
    {Rgba::FromHex(0x8E97A3), Rgba::FromHex(0x111418)},  // slate
    {Rgba::FromHex(0xA9CDF2), Rgba::FromHex(0x0F1E33)},  // ocean felt
    {Rgba::FromHex(0x7D8591), Rgba::FromHex(0x0B0C0F)},  // carbon weave
};

void DrawSocket(Canvas& canvas, int s, const Rgba& rim, const Rgba& bore, bool tintable) {
  const float S = static_cast<float>(s);
  const PointF c{S * 0.5f, S * 0.5f};
  // Leaves a margin of 0.05 S around the rim, which the contact shadow uses: 0.025 S of downward
  // shift and 0.025 S of softness.
  const float R = S * 0.45f;
  Mask outer(s, s);
  Rasterizer::FillCircle(outer, c, R);
  // Soft contact shadow around the rim.
  ArtStyle::DropShadow(canvas, outer, 0.0f, S * 0.025f, S * 0.025f, Rgba(0, 0, 0, 0.35f));
  const DistanceField outerField = DistanceField::FromMask(outer);
  ArtStyle::Outline(canvas, outerField, S * 0.012f, rim.Darker(0.5f).WithAlpha(0.8f));
  // A tintable rim gets no lightening at the top and a weaker darkening at the bottom, so its
  // near-white base stays close to neutral for the tint.
  Gradient rimGrad(rim.Lighter(tintable ? 0.0f : 0.25f), rim.Darker(tintable ? 0.18f : 0.22f));
  canvas.FillLinear(outer, rimGrad, {0, c.y - R}, {0, c.y + R});
  ArtStyle::Bevel(canvas, outer, outerField, R * 0.22f, 0.55f, 0.35f);

  Mask hole(s, s);
  const float r = R * 0.7f;
  Rasterizer::FillCircle(hole, c, r);
  // Thin dark ring where the bore meets the rim.
  Mask edge(s, s);
  // This is a full disc, and the bore painted next hides all but its border. At 100 pixels the
  // bore radius is 31.5 and the disc's 32.7, which leaves a ring 1.2 pixels wide.
  Rasterizer::FillCircle(edge, c, r + S * 0.012f);
  canvas.Fill(edge, rim.Darker(0.6f));
  Gradient boreGrad;
  boreGrad.Add(0.0f, bore.Lighter(0.16f)).Add(0.7f, bore).Add(1.0f, bore.Darker(0.5f));
  // The lighter centre is shifted down and to the right, away from the light. The upper-left edge
  // of the bore lies about 1.37 r from it, past the gradient's 1.2 r, so that side comes out
  // darkest.
  canvas.FillRadial(hole, boreGrad, c + PointF{r * 0.22f, r * 0.3f}, r * 1.2f);
  const DistanceField holeField = DistanceField::FromMask(hole);
  ArtStyle::Bevel(canvas, hole, holeField, r * 0.45f, 0.16f, 0.75f, true);
}

}  // namespace

int HoleArt::SkinCount() { return static_cast<int>(std::size(kLooks)); }

Image HoleArt::BackdropHole(int skinIndex, int sizePx) {
  const int s = std::max(8, sizePx);
  // An index out of range picks the nearest end of the table: -1 gives the first look, and
  // SkinCount() or more gives the last.
  const HoleLook& look = kLooks[std::clamp(skinIndex, 0, SkinCount() - 1)];
  Canvas canvas(s, s);
  DrawSocket(canvas, s, look.rim, look.bore, false);
  return canvas.ToImage();
}

Image HoleArt::TintableHole(int sizePx) {
  const int s = std::max(8, sizePx);
  Canvas canvas(s, s);
  DrawSocket(canvas, s, Rgba(0.97f, 0.97f, 0.97f), Rgba::FromHex(0x26221F), true);
  return canvas.ToImage();
}

float HoleArt::InnerRadiusFraction() { return 0.33f; }

Image HoleArt::BoardHole(int sizePx) {
  const int s = std::max(8, sizePx);
  const float S = static_cast<float>(s);
  const PointF c{S * 0.5f, S * 0.5f};
  const float R = S * 0.47f;
  const float rIn = S * InnerRadiusFraction();
  // Splits the rim evenly between wall and chamfer. At 100 pixels the wall runs from radius 33 to
  // 40 and the chamfer from 40 to 47.
  const float wallOut = rIn + (R - rIn) * 0.5f;
  const PointF light = ArtStyle::LightDirection();
  Canvas canvas(s, s);

  // Bored wall: the side nearer the light is in shadow, the far side catches light.
  Mask wall(s, s);
  Rasterizer::FillRing(wall, c, wallOut, rIn);
  canvas.Shade(wall, [&](int x, int y) {
    const PointF d = (PointF{x + 0.5f, y + 0.5f} - c).Normalized();
    const float toLight = d.Dot(light);  // > 0 on the upper-left side
    // Maps the facing from -1..1 to 0..1 for the blend: 1 towards the light gives the near-black
    // tone, 0 on the far side the paler brown.
    const float k = 0.5f + 0.5f * toLight;
    return Rgba::Lerp(Rgba(0.32f, 0.26f, 0.22f, 0.7f), Rgba(0.02f, 0.01f, 0.0f, 0.88f), k);
  });
  // Chamfer round the cut: lit on the far (lower-right) side, shaded near the light.
  Mask chamfer(s, s);
  Rasterizer::FillRing(chamfer, c, R, wallOut);
  canvas.Shade(chamfer, [&](int x, int y) {
    const PointF p{x + 0.5f, y + 0.5f};
    const PointF d = (p - c).Normalized();
    const float toLight = d.Dot(light);
    const float t = std::clamp(((p - c).Length() - wallOut) / (R - wallOut), 0.0f, 1.0f);
    // The effect is full where the chamfer meets the wall and fades to nothing at the outer edge,
    // so the rim blends into the wood. Halfway out it is still 1 - 0.25 = 0.75, which makes the
    // brightest white there 0.5 × 0.75 = 0.375 opaque.
    const float fade = 1.0f - t * t;
    if (toLight < 0.0f) return Rgba(1, 1, 1, 0.5f * -toLight * fade);
    return Rgba(0, 0, 0, 0.4f * toLight * fade);
  });
  return canvas.ToImage(false);
}

Image HoleArt::BoardHoleMask(int sizePx) {
  const int s = std::max(8, sizePx);
  Canvas canvas(s, s);
  Mask disc(s, s);
  // The extra half pixel lets the disc reach slightly under the wall's inner edge, so the two soft
  // edges overlap instead of leaving a thin line between them.
  Rasterizer::FillCircle(disc, {s * 0.5f, s * 0.5f}, s * InnerRadiusFraction() + 0.5f);
  canvas.Fill(disc, Rgba(1, 1, 1, 1));
  return canvas.ToImage(false);
}

}  // namespace game
