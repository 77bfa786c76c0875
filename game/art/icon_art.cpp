/*
 * Paints the icons in code, each on a fresh canvas, with no state kept between calls. A function
 * clamps the size it was asked for, collects shapes in coverage masks, and paints those masks back
 * to front, so the order of the paint calls is the layer order. Simple silhouettes go through
 * ArtStyle::DrawSticker in one step. Icons made of several parts first join them into one
 * silhouette for the shadow and the outer outline, then fill the parts one over another. Most
 * shapes are placed in 0..100 design units through IconGrid, while the lightning strike and the
 * particles use fractions of the pixel size.
 */
#include "game/art/icon_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/raster/canvas.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"
#include "game/art/icon_grid.h"
#include "game/art/hole_art.h"
#include "game/art/screw_art.h"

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

using Grid = IconGrid;

// Returns the look by value, so a caller can change single settings before drawing, as Coin does
// with its gloss, without touching other icons.
ArtStyle::Sticker StickerFor(const Grid& g, uint32_t top, uint32_t bottom, uint32_t outline) {
  return g.Sticker(top, bottom, outline);
}

// `r` is in pixels, so callers pass g[...] and not a bare design length. The opening step removes
// parts thinner than about 2r: with g[1.5f] on a 100 px icon, anything under about 3 px wide would
// vanish.
Mask Rounded(const Mask& m, float r) { return IconGrid::Rounded(m, r); }

void TicketShape(Mask& m, const Grid& g, float angle) {
  const PointF c{50, 50};
  Rasterizer::FillRoundedBox(m, g(c.x, c.y), g[41], g[26], g[7], angle);
  for (float side : {-1.0f, 1.0f}) {
    // The offset is turned around the origin first and then added to the centre, which works
    // because the grid scales but does not shift. 41 is also the box's half width, so the circle's
    // centre sits on the short edge and half of the circle bites into the ticket. If the box width
    // changes, this number must follow.
    const PointF notch = g(c.x, c.y) + (g(side * 41, 0)).Rotated(angle);
    Rasterizer::FillCircle(m, notch, g[9], CoverOp::Subtract);
  }
}

// Takes `s` as it comes; the two public ticket functions clamp it before calling. Everything
// placed on the ticket is turned by the same `angle` as the body, so a new element needs its
// offset rotated too.
Image Ticket(int s, uint32_t top, uint32_t bottom, uint32_t outline, const Rgba& star, const Rgba& starOutline) {
  const Grid g(s);
  Canvas canvas(s, s);
  const float angle = -0.2f;
  Mask body(s, s);
  TicketShape(body, g, angle);
  ArtStyle::DrawSticker(canvas, body, StickerFor(g, top, bottom, outline));
  // Perforation.
  Mask dots(s, s);
  // Six dots, at y = -19, -11.4, -3.8, 3.8, 11.4 and 19, in a row across the ticket's short side.
  // With a radius of 2.1 they stay inside the half height of 26.
  for (float y = -19; y <= 19; y += 7.6f)
    Rasterizer::FillCircle(dots, g(50, 50) + g(17, y).Rotated(angle), g[2.1f]);
  canvas.Fill(dots, Rgba(1, 1, 1, 0.65f));
  Mask st(s, s);
  // Centred 13 units left of the middle with radius 17, the star stays between -30 and 4 along the
  // ticket. That keeps it clear of the left notch, which reaches in to -32, and of the dots at 17.
  // Adding `angle` to the start direction tilts the star with the ticket.
  Rasterizer::FillPolygon(st, Rasterizer::Star(g(50, 50) + g(-13, 0).Rotated(angle), g[17], g[7.5f], 5, -kPi / 2 + angle));
  const Mask stRound = Rounded(st, g[1.5f]);
  // Taken from the rounded star, not from `st`, so that outline and bevel follow the same edge as
  // the fill.
  const DistanceField sf = DistanceField::FromMask(stRound);
  ArtStyle::Outline(canvas, sf, g[2.2f], starOutline);
  ArtStyle::FillVertical(canvas, stRound, star.Lighter(0.3f), star);
  ArtStyle::Bevel(canvas, stRound, sf, g[3], 0.5f, 0.3f);
  return canvas.ToImage();
}

// A curved arrow along a circle: arc from a0 to a1 with a head at a1 pointing along increasing angle.
void CurvedArrow(Mask& m, const Grid& g, PointF c, float r, float hw, float a0, float a1, float head) {
  // The band stops 0.12 rad short of a1 while the head's base sits 0.14 rad short, so the two
  // overlap by 0.02 rad and no gap opens between them.
  Rasterizer::FillArc(m, g(c.x, c.y), g[r], g[hw], a0, a1 - 0.12f, false);
  const PointF tipBase = g(c.x, c.y) + PointF{std::cos(a1 - 0.14f), std::sin(a1 - 0.14f)} * g[r];
  const PointF radial{std::cos(a1 - 0.14f), std::sin(a1 - 0.14f)};
  // A quarter turn of the radial gives the direction of increasing angle: at angle 0 the radial
  // (1, 0) becomes (0, 1), which is down the screen. The tip goes straight along this tangent and
  // therefore ends past a1; with r = 28 and head = 15 it lies 16.5 units from the base, about 0.39
  // rad beyond a1.
  const PointF tangent{-radial.y, radial.x};
  const PointF tip = tipBase + tangent * g[head * 1.1f];
  Rasterizer::FillPolygon(m, {tipBase + radial * g[head], tip, tipBase - radial * g[head]});
}

}  // namespace

Image IconArt::Coin(int sizePx) {
  // The lower bound keeps the grid scale positive and the shapes from shrinking to nothing. A
  // request of 0 or less is drawn on a 16 × 16 canvas, so the result can be larger than what was
  // asked for.
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask disc(s, s);
  Rasterizer::FillCircle(disc, g(50, 50), g[41]);
  ArtStyle::Sticker st = StickerFor(g, 0xFFE36B, 0xF29A1D, 0x8A5200);
  st.gloss = 0.2f;
  ArtStyle::DrawSticker(canvas, disc, st);
  Mask ring(s, s);
  Rasterizer::FillRing(ring, g(50, 50), g[32], g[29]);
  canvas.Fill(ring, Rgba::FromHex(0xC97A06), 0, 0, 0.8f);
  Mask ringLight(s, s);
  // Light lower lip of the groove, made from a thin ring moved 1.2 units down with the dark ring
  // cut out of it. At the bottom it covers y 82.7 to 83.7, just below the dark ring's edge at 82,
  // and survives. At the top it covers 18.7 to 19.7, inside the dark ring's 18 to 21, and is
  // removed.
  Rasterizer::FillRing(ringLight, g(50, 51.2f), g[32.5f], g[31.5f]);
  ringLight.Combine(ring, CoverOp::Subtract);
  canvas.Fill(ringLight, Rgba(1, 1, 0.85f, 0.7f));
  Mask star(s, s);
  Rasterizer::FillPolygon(star, Rasterizer::Star(g(50, 51), g[20], g[9], 5, -kPi / 2));
  const Mask sr = Rounded(star, g[1.5f]);
  const DistanceField sf = DistanceField::FromMask(sr);
  ArtStyle::DropShadow(canvas, sr, 0, g[1.5f], g[1], Rgba(0.55f, 0.3f, 0, 0.45f));
  ArtStyle::FillVertical(canvas, sr, Rgba::FromHex(0xFFF2A8), Rgba::FromHex(0xFFC02E));
  ArtStyle::Bevel(canvas, sr, sf, g[3.5f], 0.6f, 0.35f);
  return canvas.ToImage();
}

Image IconArt::MagicTicket(int sizePx) {
  return Ticket(std::max(16, sizePx), 0xD27BFF, 0x7C2FF2, 0x3B1275, Rgba::FromHex(0xFFD23F), Rgba::FromHex(0x8A4B00));
}

Image IconArt::SilverTicket(int sizePx) {
  return Ticket(std::max(16, sizePx), 0xF4F7FA, 0xA2AFBF, 0x46505F, Rgba::FromHex(0x45A6FF), Rgba::FromHex(0x164A86));
}

Image IconArt::Undo(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask arrow(s, s);
  // Counter-clockwise hook: from the lower right over the top to the left, head pointing down.
  Rasterizer::FillArc(arrow, g(52, 55), g[27], g[8.5f], kPi * 1.08f, kPi * 2.35f, false);
  // Both ends of the capsule are the same point, which makes it a disc with the band's half width.
  // It rounds off the tail of the arc at 2.35π, near (64, 79).
  Rasterizer::FillCapsule(arrow, g(52, 55) + PointF{std::cos(kPi * 2.35f), std::sin(kPi * 2.35f)} * g[27],
                          g(52, 55) + PointF{std::cos(kPi * 2.35f), std::sin(kPi * 2.35f)} * g[27], g[8.5f]);
  const PointF base = g(52, 55) + PointF{std::cos(kPi * 1.08f), std::sin(kPi * 1.08f)} * g[27];
  // The head hangs straight down from the arc's start near (26, 48) instead of following the
  // curve. Its base begins 4 units above that point so that it overlaps the band, and at 34 units
  // it is twice as wide as the band.
  Rasterizer::FillPolygon(arrow, {base + g(-17, -4), base + g(17, -4), base + g(0, 20)});
  ArtStyle::DrawSticker(canvas, Rounded(arrow, g[1.5f]), StickerFor(g, 0xFFC94D, 0xFF7B1C, 0x7A3300));
  return canvas.ToImage();
}

Image IconArt::Hammer(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  const float angle = -kPi / 4;
  Mask handle(s, s);
  // Turned by -45° the handle runs from about (21, 81) up to (63, 39), so its upper end lies
  // beneath the head's centre and is hidden once the head is painted.
  Rasterizer::FillRoundedBox(handle, g(42, 60), g[30], g[6.5f], g[6], angle);
  Mask head(s, s);
  Rasterizer::FillRoundedBox(head, g(63, 37), g[10.5f], g[24], g[4], angle);
  // The offset (-17, -17) is about 24 units long and points along the head's long axis, so this
  // thicker block is centred on one end of the first box and forms the heavy side of the head.
  Rasterizer::FillRoundedBox(head, g(63, 37) + g(-17, -17), g[12], g[15], g[4], angle, CoverOp::Union);
  // A copy, because `handle` and `head` are still needed unmerged for their own fills.
  Mask all = handle;
  all.Combine(head, CoverOp::Union);
  const DistanceField af = DistanceField::FromMask(all);
  // The shadow comes from the joint silhouette grown by the outline width, so it matches the
  // outlined hammer and no part casts a shadow on another.
  ArtStyle::DropShadow(canvas, af.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, af, g[3.2f], Rgba::FromHex(0x3A2414));
  const DistanceField hf = DistanceField::FromMask(handle);
  ArtStyle::FillVertical(canvas, handle, Rgba::FromHex(0xE9A45B), Rgba::FromHex(0x9C5A24));
  ArtStyle::Bevel(canvas, handle, hf, g[4], 0.45f, 0.3f);
  Mask grip(s, s);
  // Lies on the handle's axis and is slightly thicker, 7.2 against 6.5 half width. With its own
  // outline it reaches 8.7, still inside the 9.7 of the hammer's outer outline, so the silhouette
  // does not change.
  Rasterizer::FillRoundedBox(grip, g(28, 74), g[11], g[7.2f], g[6], angle);
  const DistanceField gf = DistanceField::FromMask(grip);
  ArtStyle::Outline(canvas, gf, g[1.5f], Rgba::FromHex(0x3A2414));
  ArtStyle::FillVertical(canvas, grip, Rgba::FromHex(0xF0574A), Rgba::FromHex(0xB3231C));
  ArtStyle::Bevel(canvas, grip, gf, g[3], 0.45f, 0.3f);
  // The head grown by 2 units and filled with ink leaves a dark line where the head crosses the
  // handle. Elsewhere it disappears in the 3.2 unit outer outline of the same colour. It has to
  // come after the handle and before the head's fill.
  Mask headLine = DistanceField::FromMask(head).Offset(g[2]);
  canvas.Fill(headLine, Rgba::FromHex(0x3A2414));
  const DistanceField hdf = DistanceField::FromMask(head);
  ArtStyle::FillVertical(canvas, head, Rgba::FromHex(0xE4E9EF), Rgba::FromHex(0x7E8896));
  ArtStyle::Bevel(canvas, head, hdf, g[5], 0.6f, 0.35f);
  ArtStyle::Gloss(canvas, head, hdf, 0.3f, g[3], g[15], g[45]);
  return canvas.ToImage();
}

Image IconArt::ScrewPull(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  const int footH = static_cast<int>(g[52]);
  const Image foot = ScrewArt::Foot(footH);
  // The foot's width is known only once it has been rendered, so half of it is taken off here to
  // centre it on x = 38. The head, centred on the same x and drawn next, covers y 16 to 72 and
  // hides the top of the foot, which starts at 40. Sizes and positions are cut to whole pixels: at
  // 64 px the head is 35 px wide, from 35.84.
  canvas.DrawImage(foot, static_cast<int>(g[38]) - foot.Width() / 2, static_cast<int>(g[40]));
  const int hs = static_cast<int>(g[56]);
  canvas.DrawImage(ScrewArt::SkinHead(0, hs), static_cast<int>(g[38]) - hs / 2, static_cast<int>(g[16]));
  Mask arrow(s, s);
  Rasterizer::FillPolygon(arrow, {g(78, 10), g(95, 32), g(84, 32), g(84, 62), g(72, 62), g(72, 32), g(61, 32)});
  ArtStyle::DrawSticker(canvas, Rounded(arrow, g[1.5f]), StickerFor(g, 0x8BEA5E, 0x2FA84F, 0x145A24));
  return canvas.ToImage();
}

Image IconArt::HoleOpen(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  const int hs = static_cast<int>(g[78]);
  canvas.DrawImage(HoleArt::BackdropHole(0, hs), static_cast<int>(g[4]), static_cast<int>(g[18]));
  Mask badge(s, s);
  // Placed over the upper right of the hole picture, which spans x 4 to 82 and y 18 to 96, so it
  // must be drawn after it.
  Rasterizer::FillCircle(badge, g(74, 27), g[19]);
  ArtStyle::Sticker st = StickerFor(g, 0x8BEA5E, 0x2FA84F, 0x145A24);
  ArtStyle::DrawSticker(canvas, badge, st);
  // Both bars go into one mask, so the crossing is filled once and the sign casts a single shadow.
  Mask plus(s, s);
  Rasterizer::FillRoundedBox(plus, g(74, 27), g[11], g[3.6f], g[2.5f], 0);
  Rasterizer::FillRoundedBox(plus, g(74, 27), g[3.6f], g[11], g[2.5f], 0);
  ArtStyle::DropShadow(canvas, plus, 0, g[1.2f], g[0.8f], Rgba(0, 0.25f, 0, 0.5f));
  canvas.Fill(plus, Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

Image IconArt::Replay(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask arrow(s, s);
  // The arc sweeps 1.67π, about 301°, and leaves 59° open. The head's tip takes up roughly 22° of
  // that opening, so a larger head or sweep soon closes the gap.
  CurvedArrow(arrow, g, {50, 52}, 28, 8.5f, -kPi * 0.35f, kPi * 1.32f, 15);
  ArtStyle::DrawSticker(canvas, Rounded(arrow, g[1.5f]), StickerFor(g, 0x8BEA5E, 0x2FA84F, 0x145A24));
  return canvas.ToImage();
}

Image IconArt::Settings(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Rasterizer::Polygon gear;
  const int teeth = 8;
  for (int i = 0; i < teeth; ++i) {
    // kPi comes first, which keeps the product in float; computing i / teeth on its own would be
    // an integer division and give 0 for each tooth.
    const float a = 2 * kPi * i / teeth;
    const float tw = 2 * kPi / teeth;
    const float rIn = 30, rOut = 42;
    // One tooth as four corners: valley, two tip corners, valley. With 8 teeth a pitch is 45°, so
    // tooth 0 has its valleys at ±22.5° and its tip corners at ±9°. Its last valley coincides with
    // the first one of the next tooth, which closes the outline without extra points.
    const float pts[4][2] = {{a - tw * 0.5f, rIn}, {a - tw * 0.2f, rOut}, {a + tw * 0.2f, rOut}, {a + tw * 0.5f, rIn}};
    for (const auto& p : pts) gear.push_back(g(50, 50) + PointF{std::cos(p[0]), std::sin(p[0])} * g[p[1]]);
  }
  Mask m(s, s);
  Rasterizer::FillPolygon(m, gear);
  m = Rounded(m, g[2]);
  // Cut after the rounding, so the rounding works on the teeth alone and the hole keeps its radius
  // of 13.
  Rasterizer::FillCircle(m, g(50, 50), g[13], CoverOp::Subtract);
  ArtStyle::DrawSticker(canvas, m, StickerFor(g, 0xDCE4EE, 0x8494AB, 0x283446));
  Mask inner(s, s);
  Rasterizer::FillRing(inner, g(50, 50), g[22], g[19]);
  canvas.Fill(inner, Rgba::FromHex(0x5E6C82), 0, 0, 0.5f);
  return canvas.ToImage();
}

Image IconArt::Back(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask arrow(s, s);
  Rasterizer::FillPolygon(arrow, {g(12, 50), g(46, 16), g(46, 35), g(86, 35), g(86, 65), g(46, 65), g(46, 84)});
  ArtStyle::Sticker st = StickerFor(g, 0xFFFFFF, 0xDDE6F0, 0x24436B);
  ArtStyle::DrawSticker(canvas, Rounded(arrow, g[3]), st);
  return canvas.ToImage();
}

Image IconArt::Close(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask disc(s, s);
  Rasterizer::FillCircle(disc, g(50, 50), g[41]);
  ArtStyle::DrawSticker(canvas, disc, StickerFor(g, 0xFF7A66, 0xDD2D25, 0x6E0E0A));
  Mask x(s, s);
  Rasterizer::FillCapsule(x, g(34, 34), g(66, 66), g[7]);
  Rasterizer::FillCapsule(x, g(66, 34), g(34, 66), g[7]);
  ArtStyle::DropShadow(canvas, x, 0, g[1.8f], g[1], Rgba(0.4f, 0, 0, 0.5f));
  canvas.Fill(x, Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

Image IconArt::Star(int sizePx, bool filled) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask star(s, s);
  // A five-pointed star reaches less far down than up, so its centre is set 3 units low. It spans
  // y 8 to about 89 before rounding, which leaves nearly equal margins.
  Rasterizer::FillPolygon(star, Rasterizer::Star(g(50, 53), g[45], g[21], 5, -kPi / 2));
  const Mask shape = Rounded(star, g[4]);
  if (filled) {
    ArtStyle::DrawSticker(canvas, shape, StickerFor(g, 0xFFEB70, 0xFFA800, 0x8A4B00));
  } else {
    // The empty slot uses the same shape as the filled star, so one can replace the other in
    // place. It looks flat because the gloss is dropped and the highlight goes from 0.45 to 0.2.
    ArtStyle::Sticker st = StickerFor(g, 0xB7BFCB, 0x7F8998, 0x3B4350);
    st.gloss = 0.0f;
    st.highlight = 0.2f;
    ArtStyle::DrawSticker(canvas, shape, st);
  }
  return canvas.ToImage();
}

Image IconArt::Chest(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  const Rgba ink = Rgba::FromHex(0x3A1F0E);
  Mask body(s, s);
  Rasterizer::FillRoundedRect(body, g[12], g[48], g[88], g[88], g[6]);
  Mask lid(s, s);
  Rasterizer::FillRoundedRect(lid, g[12], g[20], g[88], g[52], g[16]);
  // Squares off the lid's lower corners. The first box rounds all four by 16, and this one covers
  // exactly the lowest 16 units, y 36 to 52, so the top alone stays domed.
  Rasterizer::FillRoundedRect(lid, g[12], g[36], g[88], g[52], g[3]);
  Mask all = body;
  all.Combine(lid, CoverOp::Union);
  const DistanceField af = DistanceField::FromMask(all);
  ArtStyle::DropShadow(canvas, af.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, af, g[3.2f], ink);
  // The body goes first because the lid overlaps it between y 48 and 52. The address of the mask
  // selects the colours, the lid being the lighter part.
  for (const Mask* part : {&body, &lid}) {
    const DistanceField pf = DistanceField::FromMask(*part);
    ArtStyle::FillVertical(canvas, *part, Rgba::FromHex(part == &lid ? 0xD98B45u : 0xC07533u),
                           Rgba::FromHex(part == &lid ? 0xA85E27u : 0x8A4A1C));
    ArtStyle::Bevel(canvas, *part, pf, g[4], 0.4f, 0.3f);
  }
  // Plank lines.
  Mask planks(s, s);
  Rasterizer::FillRoundedRect(planks, g[14], g[67], g[86], g[68.2f], 0);
  Rasterizer::FillRoundedRect(planks, g[14], g[34], g[86], g[35.2f], 0);
  canvas.Fill(planks, ink.WithAlpha(0.35f));
  Mask seam(s, s);
  Rasterizer::FillRoundedRect(seam, g[12], g[50], g[88], g[53], 0);
  canvas.Fill(seam, ink);
  // Gold bands and lock plate.
  Mask bands(s, s);
  Rasterizer::FillRoundedRect(bands, g[22], g[21], g[31], g[87], g[1.5f]);
  Rasterizer::FillRoundedRect(bands, g[69], g[21], g[78], g[87], g[1.5f]);
  // Trims the bands to the chest. At x = 22 the domed lid begins at about y 21.2, a little below
  // the bands' top at 21. The lock plate is added after this step and shares the gold fill and
  // outline.
  bands.Combine(all, CoverOp::Intersect);
  Mask plate(s, s);
  Rasterizer::FillRoundedRect(plate, g[40], g[42], g[60], g[66], g[4]);
  Mask gold = bands;
  gold.Combine(plate, CoverOp::Union);
  const DistanceField gf = DistanceField::FromMask(gold);
  ArtStyle::Outline(canvas, gf, g[1.6f], ink);
  ArtStyle::FillVertical(canvas, gold, Rgba::FromHex(0xFFE27A), Rgba::FromHex(0xE79A16));
  ArtStyle::Bevel(canvas, gold, gf, g[2.5f], 0.6f, 0.3f);
  Mask keyhole(s, s);
  Rasterizer::FillCircle(keyhole, g(50, 51), g[3.6f]);
  Rasterizer::FillPolygon(keyhole, {g(48.2f, 52), g(51.8f, 52), g(53, 60), g(47, 60)});
  canvas.Fill(keyhole, ink);
  // Painted last with the whole lid as its mask, so the sheen also runs over the gold on the lid.
  ArtStyle::Gloss(canvas, lid, DistanceField::FromMask(lid), 0.25f, g[3], g[20], g[40]);
  return canvas.ToImage();
}

Image IconArt::Clock(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  const Rgba ink = Rgba::FromHex(0x1C2E4A);
  Mask bells(s, s);
  Rasterizer::FillCircle(bells, g(24, 20), g[11]);
  Rasterizer::FillCircle(bells, g(76, 20), g[11]);
  // The two feet share the bells' mask and so get the same gold. The rim is painted later and
  // covers their inner ends.
  Rasterizer::FillCapsule(bells, g(28, 84), g(22, 92), g[3.5f]);
  Rasterizer::FillCapsule(bells, g(72, 84), g(78, 92), g[3.5f]);
  Mask rim(s, s);
  Rasterizer::FillCircle(rim, g(50, 54), g[38]);
  Mask all = bells;
  all.Combine(rim, CoverOp::Union);
  const DistanceField af = DistanceField::FromMask(all);
  ArtStyle::DropShadow(canvas, af.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, af, g[3.2f], ink);
  const DistanceField bf = DistanceField::FromMask(bells);
  ArtStyle::FillVertical(canvas, bells, Rgba::FromHex(0xFFD54D), Rgba::FromHex(0xF0A020));
  ArtStyle::Bevel(canvas, bells, bf, g[3], 0.5f, 0.3f);
  const DistanceField rf = DistanceField::FromMask(rim);
  // The joint outline runs around the outside only, so the rim needs a line of its own where it
  // crosses the bells and feet.
  ArtStyle::Outline(canvas, rf, g[1.2f], ink);
  ArtStyle::FillVertical(canvas, rim, Rgba::FromHex(0x62B8FF), Rgba::FromHex(0x1E6BD6));
  ArtStyle::Bevel(canvas, rim, rf, g[5], 0.5f, 0.3f);
  Mask face(s, s);
  Rasterizer::FillCircle(face, g(50, 54), g[29]);
  const DistanceField ff = DistanceField::FromMask(face);
  ArtStyle::FillVertical(canvas, face, Rgba(1, 1, 1), Rgba::FromHex(0xE4ECF5));
  ArtStyle::Bevel(canvas, face, ff, g[5], 0.0f, 0.3f, true);
  Mask ticks(s, s);
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    const PointF d{std::cos(a), std::sin(a)};
    // Steps of 30°, starting at the right. i = 0, 3, 6 and 9 are the quarter hours and reach in to
    // radius 19; the others stop at 21.5, which makes them half as long.
    Rasterizer::FillCapsule(ticks, g(50, 54) + d * g[24], g(50, 54) + d * g[i % 3 == 0 ? 19.0f : 21.5f], g[1.4f]);
  }
  canvas.Fill(ticks, ink.WithAlpha(0.7f));
  Mask hands(s, s);
  Rasterizer::FillCapsule(hands, g(50, 54), g(50, 35), g[2.8f]);
  // The shorter hand, about 15 units against 19, points some 118° clockwise from the top, so the
  // clock reads close to four.
  Rasterizer::FillCapsule(hands, g(50, 54), g(63, 61), g[2.8f]);
  canvas.Fill(hands, ink);
  Mask hub(s, s);
  Rasterizer::FillCircle(hub, g(50, 54), g[4.2f]);
  canvas.Fill(hub, Rgba::FromHex(0xF0443A));
  ArtStyle::Gloss(canvas, rim, rf, 0.25f, g[2], g[16], g[50]);
  return canvas.ToImage();
}

Image IconArt::Tick(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask tick(s, s);
  Rasterizer::StrokePolyline(tick, {g(20, 52), g(40, 72), g(80, 28)}, g[10], false);
  ArtStyle::DrawSticker(canvas, tick, StickerFor(g, 0x8BEA5E, 0x2FA84F, 0x145A24));
  return canvas.ToImage();
}

Image IconArt::Lightning(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask bolt(s, s);
  // The two steps overlap between y 40 and 56, and that overlap forms the waist joining the upper
  // and lower spikes.
  Rasterizer::FillPolygon(bolt, {g(60, 6), g(22, 56), g(46, 56), g(36, 94), g(78, 40), g(54, 40), g(68, 6)});
  ArtStyle::DrawSticker(canvas, Rounded(bolt, g[1.5f]), StickerFor(g, 0xFFF27A, 0xFFB300, 0x7A4300));
  return canvas.ToImage();
}

Image IconArt::BoosterButton(int sizePx, bool enabled) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask lip(s, s);
  // The lip ends at y 95 and the face at 88, so a 7 unit strip stays visible below the face and
  // gives the button its thickness. Shadow and outline are both taken from the lip.
  Rasterizer::FillRoundedRect(lip, g[6], g[10], g[94], g[95], g[22]);
  Mask face(s, s);
  Rasterizer::FillRoundedRect(face, g[6], g[5], g[94], g[88], g[22]);
  const DistanceField lf = DistanceField::FromMask(lip);
  ArtStyle::DropShadow(canvas, lf.Offset(g[2]), 0, g[2.5f], g[2], Rgba(0, 0, 0, enabled ? 0.3f : 0.15f));
  const Rgba outline = enabled ? Rgba::FromHex(0x2B4C7E) : Rgba::FromHex(0x6B717A);
  ArtStyle::Outline(canvas, lf, g[2.5f], outline);
  canvas.Fill(lip, enabled ? Rgba::FromHex(0x5E8FD1) : Rgba::FromHex(0x9EA4AC));
  const DistanceField ff = DistanceField::FromMask(face);
  if (enabled) ArtStyle::FillVertical(canvas, face, Rgba::FromHex(0xFFFFFF), Rgba::FromHex(0xD7E7FA));
  else ArtStyle::FillVertical(canvas, face, Rgba::FromHex(0xE3E5E8), Rgba::FromHex(0xC3C7CC));
  ArtStyle::Bevel(canvas, face, ff, g[6], enabled ? 0.6f : 0.3f, 0.2f);
  if (enabled) ArtStyle::Gloss(canvas, face, ff, 0.4f, g[4], g[5], g[45]);
  return canvas.ToImage();
}

Image IconArt::LightningBolt(int width, int height) {
  const int w = std::max(8, width), h = std::max(16, height);
  Canvas canvas(w, h);
  // Points scale with width and height separately, but stroke and blur sizes depend on the width
  // alone, so a taller strike gets longer and not thicker. At 100 × 400 the glow stroke is 12 px
  // and the core 3.5 px.
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // A fixed zigzag path with side branches.
  const float pts[][2] = {{0.55f, 0.0f}, {0.42f, 0.16f}, {0.6f, 0.3f}, {0.36f, 0.47f}, {0.58f, 0.62f},
                          {0.4f, 0.8f}, {0.52f, 1.0f}};
  Rasterizer::Polygon main;
  for (const auto& p : pts) main.push_back({p[0] * W, p[1] * H});
  Mask core(w, h), glow(w, h);
  Rasterizer::StrokePolyline(glow, main, W * 0.12f, false);
  Rasterizer::StrokePolyline(core, main, W * 0.035f, false);
  // The side branches start on the main path's points (0.6, 0.3) and (0.36, 0.47). Moving those
  // points means moving the branches as well.
  Rasterizer::StrokePolyline(core, {{0.6f * W, 0.3f * H}, {0.78f * W, 0.38f * H}, {0.86f * W, 0.5f * H}}, W * 0.018f, false);
  Rasterizer::StrokePolyline(core, {{0.36f * W, 0.47f * H}, {0.2f * W, 0.56f * H}, {0.16f * W, 0.66f * H}}, W * 0.018f, false);
  // From wide and soft to narrow and sharp: the blue glow, a slightly blurred pale core, then the
  // crisp white core on top.
  canvas.Fill(glow.Blurred(W * 0.08f), Rgba::FromHex(0x7FB8FF), 0, 0, 0.9f);
  canvas.Fill(core.Blurred(W * 0.02f), Rgba::FromHex(0xCFE6FF));
  canvas.Fill(core, Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

Image IconArt::ParticleDot(int sizePx) {
  const int s = std::max(4, sizePx);
  Canvas canvas(s, s);
  Mask m(s, s);
  // The radius leaves room for the blur: at 32 px the disc ends 7 px from the edge while the blur
  // is 3.2 px.
  Rasterizer::FillCircle(m, {s * 0.5f, s * 0.5f}, s * 0.28f);
  canvas.Fill(m.Blurred(s * 0.1f), Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

Image IconArt::ParticleSparkle(int sizePx) {
  const int s = std::max(8, sizePx);
  Canvas canvas(s, s);
  const PointF c{s * 0.5f, s * 0.5f};
  Mask glow(s, s);
  Rasterizer::FillCircle(glow, c, s * 0.18f);
  canvas.Fill(glow.Blurred(s * 0.1f), Rgba(1, 1, 1, 0.6f));
  Mask star(s, s);
  Rasterizer::FillPolygon(star, Rasterizer::Star(c, s * 0.48f, s * 0.09f, 4, -kPi / 2));
  canvas.Fill(star, Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

Image IconArt::ParticleConfetti(int width, int height) {
  const int w = std::max(4, width), h = std::max(2, height);
  Canvas canvas(w, h);
  Mask m(w, h);
  Rasterizer::FillRoundedRect(m, 1, 1, w - 1.0f, h - 1.0f, h * 0.3f);
  canvas.Fill(m, Rgba(1, 1, 1, 1));
  Mask shade(w, h);
  // Grey lower part that gives the strip some depth. At a height of 10 the strip covers y 1 to 9
  // and the shade 5.5 to 9. The shade's corners are rounded less than the strip's, so it is
  // intersected with the strip to stay inside.
  Rasterizer::FillRoundedRect(shade, 1, h * 0.55f, w - 1.0f, h - 1.0f, h * 0.2f);
  shade.Combine(m, CoverOp::Intersect);
  canvas.Fill(shade, Rgba(0.8f, 0.8f, 0.8f, 1));
  return canvas.ToImage();
}

Image IconArt::Hand(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask hand(s, s);
  // Index finger pointing up-left, three folded fingers and the thumb, a cuff at the wrist.
  const float a = -0.5f;
  // Turns a design point around the picture's centre, so the hand can be laid out upright. It
  // moves points only; boxes also need `a` as their own angle.
  auto P = [&](float x, float y) { return g(50, 50) + (g(x, y) - g(50, 50)).Rotated(a); };
  Rasterizer::FillCapsule(hand, P(42, 14), P(42, 52), g[7.5f]);
  Rasterizer::FillRoundedBox(hand, P(55, 64), g[20], g[17], g[10], a);
  Rasterizer::FillCapsule(hand, P(52, 46), P(52, 56), g[7]);
  Rasterizer::FillCapsule(hand, P(63, 48), P(63, 58), g[7]);
  Rasterizer::FillCapsule(hand, P(73, 52), P(73, 62), g[6.5f]);
  Rasterizer::FillCapsule(hand, P(34, 62), P(26, 52), g[6.5f]);
  Mask cuff(s, s);
  Rasterizer::FillRoundedBox(cuff, P(57, 86), g[19], g[6.5f], g[3], a);
  Mask all = hand;
  all.Combine(cuff, CoverOp::Union);
  const DistanceField af = DistanceField::FromMask(all);
  ArtStyle::DropShadow(canvas, af.Offset(g[3]), g[2], g[3], g[2.5f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, af, g[3], Rgba::FromHex(0x2C2C34));
  const DistanceField hf = DistanceField::FromMask(hand);
  ArtStyle::FillVertical(canvas, hand, Rgba::FromHex(0xFFFFFF), Rgba::FromHex(0xE0E4EA));
  ArtStyle::Bevel(canvas, hand, hf, g[4], 0.4f, 0.25f);
  // Knuckle creases.
  Mask creases(s, s);
  // The creases sit at x 57 and 68, midway between the folded fingers at 52, 63 and 73, and
  // separate fingers that were merged into one mask.
  Rasterizer::FillCapsule(creases, P(57, 54), P(57, 58), g[0.9f]);
  Rasterizer::FillCapsule(creases, P(68, 56), P(68, 60), g[0.9f]);
  canvas.Fill(creases, Rgba::FromHex(0x9AA2AE));
  const DistanceField cf = DistanceField::FromMask(cuff);
  ArtStyle::Outline(canvas, cf, g[1.5f], Rgba::FromHex(0x2C2C34));
  ArtStyle::FillVertical(canvas, cuff, Rgba::FromHex(0x66B6FF), Rgba::FromHex(0x2A75D8));
  ArtStyle::Bevel(canvas, cuff, cf, g[2.5f], 0.4f, 0.3f);
  return canvas.ToImage();
}

}  // namespace game
