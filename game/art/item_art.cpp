/*
 * Paints the item pictures: a lock, a key, three bombs, a spark and an ad badge, using masks on
 * the 0..100 grid painted back to front. The bombs are assembled from shared helpers that draw
 * straight onto the caller's canvas and take positions and radii in pixels. The fuse has to come
 * first, because body and cap hide its lower end, and a lit tip is added last. Lock and key are
 * painted in near-white and greys, unlike the coloured bombs and badge. Nothing is kept between
 * calls apart from the constant ink colour.
 */
#include "game/art/item_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/raster/canvas.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"
#include "game/art/glyph_art.h"
#include "game/art/icon_grid.h"

namespace game {

using engine::Canvas;
using engine::Rgba;
using engine::CoverOp;
using engine::DistanceField;
using engine::Gradient;
using engine::Image;
using engine::Mask;
using engine::PointF;
using engine::Rasterizer;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kInk = Rgba::FromHex(0x2E2A33);

// Every item is drawn on the icons' 0..100 design grid, scaled to the requested size.
using Grid = IconGrid;

// `strength` scales the opacity of the layers and `r` bounds the glow, so the caller has to keep c
// ± r inside the picture. MoveBomb's spark at (86, 13) with radius 12 spans x 74 to 98 and y 1 to
// 25.
void Sparkle(Canvas& canvas, int s, PointF c, float r, float strength) {
  // The glow fades to nothing at `r`, so it never meets the picture's edge (no square halo).
  Mask glow(s, s);
  Rasterizer::FillCircle(glow, c, r);
  const Rgba amber = Rgba::FromHex(0xFFB02E);
  engine::Gradient halo;
  halo.Add(0.0f, amber.WithAlpha(0.85f * strength))
      .Add(0.3f, amber.WithAlpha(0.55f * strength))
      .Add(0.65f, amber.WithAlpha(0.18f * strength))
      .Add(1.0f, amber.WithAlpha(0.0f));
  canvas.FillRadial(glow, halo, c, r);
  Mask star(s, s);
  Rasterizer::FillPolygon(star, Rasterizer::Star(c, r, r * 0.28f, 4, -kPi / 2));
  // A second star at 62% of the size, turned by 45°, puts short rays between the four long ones.
  Rasterizer::FillPolygon(star, Rasterizer::Star(c, r * 0.62f, r * 0.2f, 4, -kPi / 4));
  canvas.Fill(star.Blurred(r * 0.04f), Rgba::FromHex(0xFFF3B0), 0, 0, strength);
  Mask core(s, s);
  Rasterizer::FillCircle(core, c, r * 0.22f);
  canvas.Fill(core, Rgba(1, 1, 1, 1), 0, 0, strength);
}

// Fuse: a curved cord from the cap, drawn as short capsules along a quadratic curve.
void Fuse(Canvas& canvas, int s, PointF a, PointF ctrl, PointF b, float halfWidth) {
  Mask cord(s, s);
  PointF prev = a;
  for (int i = 1; i <= 16; ++i) {
    const float t = i / 16.0f;
    // The weights of the three points add up to 1, so the curve starts at `a`, ends at `b` and is
    // only pulled towards `ctrl`. In MoveBomb, t = 0.5 gives (76, 14), below the control point at
    // (76, 8). The capsules share end points and one mask, so the joints leave no gaps or seams.
    const PointF p = a * ((1 - t) * (1 - t)) + ctrl * (2 * (1 - t) * t) + b * (t * t);
    Rasterizer::FillCapsule(cord, prev, p, halfWidth);
    prev = p;
  }
  const DistanceField f = DistanceField::FromMask(cord);
  ArtStyle::Outline(canvas, f, halfWidth * 0.35f, kInk);
  canvas.Fill(cord, Rgba::FromHex(0xD9B27C));
  ArtStyle::Bevel(canvas, cord, f, halfWidth, 0.45f, 0.35f);
}

void BombBody(Canvas& canvas, int s, PointF c, float r, const Rgba& base) {
  Mask body(s, s);
  Rasterizer::FillCircle(body, c, r);
  const DistanceField f = DistanceField::FromMask(body);
  // Shadow and outline are sized from the picture, `s`, while shading and highlights scale with
  // the ball's radius. Balls of different radius therefore keep the same line weight.
  ArtStyle::DropShadow(canvas, f.Offset(s * 0.03f), 0, s * 0.035f, s * 0.03f, Rgba(0, 0, 0, 0.35f));
  ArtStyle::Outline(canvas, f, s * 0.03f, kInk);
  Gradient g;
  g.Add(0.0f, base.Lighter(0.45f)).Add(0.35f, base.Lighter(0.1f)).Add(1.0f, base.Darker(0.55f));
  // The light's centre is moved up and to the left by about 0.53r. The farthest point of the ball
  // is then 1.53r away, just within the 1.6r gradient, so the shading keeps darkening right up to
  // the lower right edge.
  canvas.FillRadial(body, g, c + PointF{-0.35f * r, -0.4f * r}, r * 1.6f);
  // Rim light on the lower right and a glossy window highlight upper left.
  Mask rim(s, s);
  // Angles grow clockwise on screen, so 9° to 81° is the lower right quarter. The band ends at
  // 0.91r, inside the ball.
  Rasterizer::FillArc(rim, c, r * 0.86f, r * 0.05f, 0.05f * kPi, 0.45f * kPi, true);
  canvas.Fill(rim.Blurred(r * 0.03f), Rgba(1, 1, 1, 0.35f));
  Mask hi(s, s);
  Rasterizer::FillEllipse(hi, c + PointF{-0.4f * r, -0.45f * r}, r * 0.3f, r * 0.17f, -0.75f);
  canvas.Fill(hi.Blurred(r * 0.05f), Rgba(1, 1, 1, 0.7f));
}

void Cap(Canvas& canvas, int s, PointF c, float hw, float hh, float angle) {
  Mask cap(s, s);
  Rasterizer::FillRoundedBox(cap, c, hw, hh, hh * 0.35f, angle);
  const DistanceField f = DistanceField::FromMask(cap);
  ArtStyle::Outline(canvas, f, s * 0.025f, kInk);
  // The gradient runs horizontally whatever `angle` is, so the light on a tilted cap stays fixed
  // to the screen and does not turn with the cap.
  canvas.FillLinear(cap, Gradient(Rgba::FromHex(0xD5DAE0), Rgba::FromHex(0x7D8590)), c + PointF{-hw, 0},
                    c + PointF{hw, 0});
  ArtStyle::Bevel(canvas, cap, f, hh * 0.6f, 0.5f, 0.3f);
}

}  // namespace

Image ItemArt::Lock(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask shackle(s, s);
  Rasterizer::FillArc(shackle, g(50, 42), g[21], g[6.5f], kPi, 2 * kPi, false);
  // The legs continue the half ring downwards from y 40 to 56. They overlap its ends at y 42 by 2
  // units and reach 9 units into the body, which starts at 47, so no gap shows on either side.
  Rasterizer::FillRoundedBox(shackle, g(29, 48), g[6.5f], g[8], 0, 0);
  Rasterizer::FillRoundedBox(shackle, g(71, 48), g[6.5f], g[8], 0, 0);
  Mask body(s, s);
  Rasterizer::FillRoundedRect(body, g[18], g[47], g[82], g[92], g[11]);
  Mask all = shackle;
  all.Combine(body, CoverOp::Union);
  const DistanceField allField = DistanceField::FromMask(all);
  ArtStyle::DropShadow(canvas, allField.Offset(g[3]), 0, g[3], g[2.5f], Rgba(0, 0, 0, 0.35f));
  ArtStyle::Outline(canvas, allField, g[3], kInk);
  // Shackle: steel, a little darker than the body so the tint keeps them apart.
  const DistanceField shField = DistanceField::FromMask(shackle);
  canvas.FillLinear(shackle, Gradient(Rgba(0.86f, 0.87f, 0.9f), Rgba(0.55f, 0.57f, 0.62f)), g(30, 0), g(72, 0));
  ArtStyle::Bevel(canvas, shackle, shField, g[4], 0.6f, 0.35f);
  // Ink line around the body, needed where the legs go behind it. It covers their lower ends and
  // must be painted after the shackle and before the body's fill.
  Mask bodyLine = DistanceField::FromMask(body).Offset(g[2.2f]);
  canvas.Fill(bodyLine, kInk);
  const DistanceField bodyField = DistanceField::FromMask(body);
  ArtStyle::FillVertical(canvas, body, Rgba(1, 1, 1), Rgba(0.8f, 0.81f, 0.84f));
  ArtStyle::Bevel(canvas, body, bodyField, g[6], 0.6f, 0.35f);
  ArtStyle::Gloss(canvas, body, bodyField, 0.35f, g[4], g[47], g[68]);
  // Keyhole.
  Mask hole(s, s);
  Rasterizer::FillCircle(hole, g(50, 64), g[7]);
  Rasterizer::FillPolygon(hole, {g(46.5f, 66), g(53.5f, 66), g(56, 81), g(44, 81)});
  const DistanceField holeField = DistanceField::FromMask(hole);
  canvas.Fill(hole, kInk);
  ArtStyle::Bevel(canvas, hole, holeField, g[3], 0.4f, 0.0f, true);
  return canvas.ToImage();
}

Image ItemArt::Key(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  // Drawn horizontally around (50, 50), then turned 40° so the bow sits upper left.
  const float angle = 0.7f;
  const PointF centre = g(50, 50);
  // Turns a design point around the centre. Boxes still need `angle` passed separately, since this
  // moves only their midpoints.
  auto rot = [&](float x, float y) { return centre + (g(x, y) - centre).Rotated(angle); };
  Mask key(s, s);
  Rasterizer::FillCircle(key, rot(25, 50), g[17]);
  Rasterizer::FillRoundedBox(key, rot(58, 50), g[25], g[5.5f], g[2], angle);
  Rasterizer::FillRoundedBox(key, rot(74, 58), g[4], g[8], g[1.5f], angle);
  Rasterizer::FillRoundedBox(key, rot(64, 57), g[3.5f], g[6], g[1.5f], angle);
  Rasterizer::FillRoundedBox(key, rot(82, 50), g[3], g[7], g[1.5f], angle);
  // Subtracted after the bow has been filled, otherwise the bow would close it again. The hole
  // ends at x 32.5 and the shaft begins at 33, so the shaft does not show inside it.
  Rasterizer::FillCircle(key, rot(25, 50), g[7.5f], CoverOp::Subtract);
  const DistanceField f = DistanceField::FromMask(key);
  ArtStyle::DropShadow(canvas, f.Offset(g[3]), 0, g[3], g[2.5f], Rgba(0, 0, 0, 0.35f));
  ArtStyle::Outline(canvas, f, g[3], kInk);
  ArtStyle::FillVertical(canvas, key, Rgba(1, 1, 1), Rgba(0.78f, 0.79f, 0.83f));
  ArtStyle::Bevel(canvas, key, f, g[5], 0.6f, 0.4f);
  // Bow ornament ring.
  Mask orn(s, s);
  Rasterizer::FillRing(orn, rot(25, 50), g[13], g[11.5f]);
  canvas.Fill(orn, Rgba(0.55f, 0.56f, 0.6f, 0.6f));
  return canvas.ToImage();
}

Image ItemArt::MoveBomb(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Fuse(canvas, s, g(66, 26), g(76, 8), g(86, 14), g[2.6f]);
  BombBody(canvas, s, g(47, 58), g[34], Rgba::FromHex(0x3A4152));
  // The cap covers the fuse's start at (66, 26) and sits on the edge of the ball: its centre is
  // about 33.6 units from the ball's centre, against a radius of 34.
  Cap(canvas, s, g(64, 29), g[9], g[6], 0.78f);
  Sparkle(canvas, s, g(86, 13), g[12], 1.0f);
  return canvas.ToImage();
}

Image ItemArt::TimerBomb(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  // Fuse, body, cap and spark use the same positions as in MoveBomb, so both bombs share one
  // silhouette and differ in colour and dial. Changing one calls for the same change in the other.
  Fuse(canvas, s, g(66, 26), g(76, 8), g(86, 14), g[2.6f]);
  BombBody(canvas, s, g(47, 58), g[34], Rgba::FromHex(0xD8423A));
  Cap(canvas, s, g(64, 29), g[9], g[6], 0.78f);
  // Dial.
  Mask dial(s, s);
  Rasterizer::FillCircle(dial, g(47, 60), g[21]);
  const DistanceField df = DistanceField::FromMask(dial);
  ArtStyle::Outline(canvas, df, g[2.5f], kInk);
  ArtStyle::FillVertical(canvas, dial, Rgba(1, 1, 1), Rgba::FromHex(0xE7E3DA));
  ArtStyle::Bevel(canvas, dial, df, g[3], 0.0f, 0.35f, true);
  Mask ticks(s, s);
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6.0f;
    const PointF dir{std::cos(a), std::sin(a)};
    // Quarter-hour ticks (i = 0, 3, 6, 9) run from radius 17.5 in to 13.5, the others to 15.3.
    const float len = (i % 3 == 0) ? 4.0f : 2.2f;
    Rasterizer::FillCapsule(ticks, g(47, 60) + dir * g[17.5f], g(47, 60) + dir * g[17.5f - len], g[0.9f]);
  }
  canvas.Fill(ticks, kInk.WithAlpha(0.75f));
  // Short hands in the upper half (the number sits in the lower half).
  Mask hands(s, s);
  Rasterizer::FillCapsule(hands, g(47, 60), g(47, 45), g[1.6f]);
  Rasterizer::FillCapsule(hands, g(47, 60), g(56, 55), g[1.6f]);
  Rasterizer::FillCircle(hands, g(47, 60), g[2.6f]);
  canvas.Fill(hands, Rgba::FromHex(0xD8423A));
  Sparkle(canvas, s, g(86, 13), g[12], 1.0f);
  return canvas.ToImage();
}

Image ItemArt::BoardBomb(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Fuse(canvas, s, g(50, 22), g(55, 6), g(68, 9), g[2.4f]);
  BombBody(canvas, s, g(50, 57), g[33], Rgba::FromHex(0x343A48));
  // Steel strap across the body.
  Mask strap(s, s);
  Rasterizer::FillRoundedRect(strap, g[17], g[53], g[83], g[63], g[2]);
  Mask body(s, s);
  Rasterizer::FillCircle(body, g(50, 57), g[33]);
  // The strap is as wide as the ball, x 17 to 83, but at y 63 the ball is only about 32.4 units
  // wide on each side, so the strap's corners would stick out. The mask used for trimming must
  // keep the same centre and radius as the BombBody call above.
  strap.Combine(body, CoverOp::Intersect);
  const DistanceField sf = DistanceField::FromMask(strap);
  canvas.FillLinear(strap, Gradient(Rgba::FromHex(0xC9CED6), Rgba::FromHex(0x6E7580)), g(0, 53), g(0, 63));
  ArtStyle::Bevel(canvas, strap, sf, g[2.5f], 0.5f, 0.4f);
  // Warning light.
  Mask lamp(s, s);
  Rasterizer::FillCircle(lamp, g(50, 58), g[7]);
  Mask glow(s, s);
  Rasterizer::FillCircle(glow, g(50, 58), g[9]);
  // The blurred glow is wider than the lamp, 9 against 7, and is painted before it, so just the
  // halo around the lamp remains visible.
  canvas.Fill(glow.Blurred(g[4]), Rgba::FromHex(0xFF3B30), 0, 0, 0.7f);
  const DistanceField lf = DistanceField::FromMask(lamp);
  ArtStyle::Outline(canvas, lf, g[1.8f], kInk);
  canvas.FillRadial(lamp, Gradient(Rgba::FromHex(0xFFB3A8), Rgba::FromHex(0xD4261C)), g(48, 56), g[8]);
  // Comes after the strap here, and still hides the fuse's start at (50, 22), since the cap covers
  // y 18.5 to 29.5.
  Cap(canvas, s, g(50, 24), g[8], g[5.5f], 0.0f);
  // The fuse is unlit: the game lights it (a live spark at the tip) once the bomb is armed.
  return canvas.ToImage();
}

Image ItemArt::FuseSpark(int sizePx) {
  const int s = std::max(8, sizePx);
  Canvas canvas(s, s);
  // A radius of 0.46 leaves 4% of the size free on each side, 2 px at 50 px, so the rays are not
  // cut off.
  Sparkle(canvas, s, {s * 0.5f, s * 0.5f}, s * 0.46f, 1.0f);
  return canvas.ToImage();
}

Image ItemArt::AdMarker(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask badge(s, s);
  Rasterizer::FillCircle(badge, g(50, 46), g[38]);
  // Filled in by hand with values that differ from the grid's shared look, such as an outline of 3
  // instead of 3.2. Fields not set here keep the defaults of ArtStyle::Sticker.
  ArtStyle::Sticker st;
  st.top = Rgba::FromHex(0xFFC93C);
  st.bottom = Rgba::FromHex(0xFF8A1F);
  st.outline = Rgba::FromHex(0x7A3A0A);
  st.outlineWidth = g[3];
  st.shadowDy = g[3];
  st.shadowBlur = g[2.5f];
  st.shadowAlpha = 0.35f;
  st.bevelWidth = g[6];
  st.gloss = 0.3f;
  ArtStyle::DrawSticker(canvas, badge, st);
  // Play sign.
  Mask play(s, s);
  Rasterizer::FillPolygon(play, {g(40, 25), g(66, 40), g(40, 55)});
  const DistanceField pf = DistanceField::FromMask(play);
  // Shrinking by 2.5 units and growing back rounds the three outer corners. A triangle has no
  // inward corners, so the closing step of IconGrid::Rounded is not needed.
  Mask playRound = DistanceField::FromMask(pf.Offset(-g[2.5f])).Offset(g[2.5f]);
  ArtStyle::DropShadow(canvas, playRound, 0, g[1.5f], g[1], Rgba(0.5f, 0.2f, 0, 0.4f));
  canvas.Fill(playRound, Rgba(1, 1, 1, 1));
  // "AD" pill.
  Mask pill(s, s);
  // The corner radius of 14 is half the height of 28, which turns the short ends into half
  // circles.
  Rasterizer::FillRoundedRect(pill, g[24], g[62], g[76], g[90], g[14]);
  const DistanceField plf = DistanceField::FromMask(pill);
  ArtStyle::Outline(canvas, plf, g[2.5f], Rgba::FromHex(0x7A3A0A));
  ArtStyle::FillVertical(canvas, pill, Rgba::FromHex(0xE8423A), Rgba::FromHex(0xB91F1F));
  ArtStyle::Bevel(canvas, pill, plf, g[3], 0.4f, 0.3f);
  Mask text(s, s);
  GlyphArt::Text(text, "AD", g(50, 76), g[17], g[3.2f]);
  canvas.Fill(text, Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

}  // namespace game
