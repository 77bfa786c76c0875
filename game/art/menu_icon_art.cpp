/*
 * Draws the menu and settings icons from simple shapes and returns each one as a finished image.
 * An icon method clamps its size, fills masks with shapes given in design units, and paints them
 * on a canvas from back to front, so the order of the calls is the stacking order. An IconGrid
 * turns design units into pixels, except in Toggle, which has a wide canvas and its own unit. The
 * helpers at the top hold what several icons share: sticker colours, corner rounding, the red off
 * stroke and disc wedges. No state is kept between calls, so each call draws its icon afresh.
 */
#include "game/art/menu_icon_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/raster/canvas.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"
#include "game/art/icon_grid.h"
#include "game/art/glyph_art.h"

namespace game {

using engine::Canvas;
using engine::CoverOp;
using engine::DistanceField;
using engine::Image;
using engine::Mask;
using engine::PointF;
using engine::Rasterizer;
using engine::Rgba;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

using Grid = IconGrid;

// Colours are 0xRRGGBB in the order top, bottom, outline. All three have the same integer type, so
// swapping two still compiles and only shows in the picture.
ArtStyle::Sticker StickerFor(const Grid& g, uint32_t top, uint32_t bottom, uint32_t outline) {
  return g.Sticker(top, bottom, outline);
}

// Returns a new mask and leaves its argument alone, so callers must assign the result. The radius
// is in pixels, which is why callers pass a grid length. Shapes added to the mask afterwards are
// not rounded.
Mask Rounded(const Mask& m, float r) { return IconGrid::Rounded(m, r); }

// The red "off" stroke across an icon, with a white keyline so it reads on any colour.
void StrikeThrough(Canvas& canvas, const Grid& g, int s) {
  Mask bar(s, s);
  Rasterizer::FillCapsule(bar, g(22, 20), g(80, 80), g[6]);
  const DistanceField bf = DistanceField::FromMask(bar);
  // Layers go from widest to narrowest, all measured from the same distance field. White reaches
  // 3.5 units past the bar and the dark outline 1.6, so 1.9 units of white stay visible. Filling
  // white later would hide the outline and the red.
  canvas.Fill(bf.Offset(g[3.5f]), Rgba(1, 1, 1, 1));
  ArtStyle::Outline(canvas, bf, g[1.6f], Rgba::FromHex(0x6E0E0A));
  ArtStyle::FillVertical(canvas, bar, Rgba::FromHex(0xFF6A55), Rgba::FromHex(0xD8261E));
  ArtStyle::Bevel(canvas, bar, bf, g[2.5f], 0.45f, 0.25f);
}

// A wedge of a disc from angle a0 to a1 (radians, clockwise on screen).
Rasterizer::Polygon Wedge(PointF c, float r, float a0, float a1) {
  // The polygon starts at the centre and then follows the rim. The loop includes both ends, so 12
  // steps add 13 rim points, 5 degrees apart for a 60 degree wedge. The chords between them lie
  // slightly inside the true arc, so callers pass a radius a little larger than their disc and
  // clip the wedge to it.
  Rasterizer::Polygon p{c};
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * i / steps;
    p.push_back(c + PointF{std::cos(a), std::sin(a)} * r);
  }
  return p;
}

// Keeps the body of the Sound, Music and Vibrate icons the same colour in both states, so the off
// state relies on the stroke.
ArtStyle::Sticker WhiteSticker(const Grid& g) { return StickerFor(g, 0xFFFFFF, 0xCBD8E8, 0x243B5C); }

}  // namespace

Image MenuIconArt::Home(int sizePx) {
  // The lower limit keeps zero, negative and tiny sizes from reaching the canvas. A request for 10
  // yields a 16 pixel icon, so the result can be larger than asked. The other square icons here do
  // the same.
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask house(s, s);
  Rasterizer::FillPolygon(house, {g(12, 52), g(50, 16), g(88, 52)});
  Rasterizer::FillRoundedRect(house, g[24], g[44], g[76], g[86], g[4]);
  Rasterizer::FillRoundedRect(house, g[64], g[20], g[74], g[44], g[2]);
  // Rounding comes after the roof, walls and chimney are joined but before the door is cut, so the
  // doorway keeps its own corner radius.
  house = Rounded(house, g[3]);
  // The cut runs to 86.5, half a unit below the wall's bottom edge at 86, so no thin strip of wall
  // is left under the door.
  Rasterizer::FillRoundedRect(house, g[42], g[60], g[58], g[86.5f], g[4], CoverOp::Subtract);
  ArtStyle::DrawSticker(canvas, house, StickerFor(g, 0x7FD0FF, 0x2E7FE0, 0x0F3A78));
  // A warm window glow in the door.
  Mask door(s, s);
  // The glow is inset 1.6 units from the sides and top of the doorway, so a narrow rim stays
  // between it and the wall.
  Rasterizer::FillRoundedRect(door, g[43.6f], g[61.6f], g[56.4f], g[85.6f], g[3]);
  ArtStyle::FillVertical(canvas, door, Rgba::FromHex(0xFFE27A), Rgba::FromHex(0xF2A51D));
  return canvas.ToImage();
}

Image MenuIconArt::Play(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask disc(s, s);
  Rasterizer::FillCircle(disc, g(50, 50), g[41]);
  ArtStyle::DrawSticker(canvas, disc, StickerFor(g, 0x9BEF6A, 0x2FA84F, 0x145A24));
  Mask tri(s, s);
  // The triangle's box spans x 40 to 72, but its centre of mass is at (40 + 72 + 40) / 3, about
  // 50.7. That is why it looks centred on the disc although the box is not.
  Rasterizer::FillPolygon(tri, {g(40, 30), g(72, 50), g(40, 70)});
  tri = Rounded(tri, g[3]);
  ArtStyle::DropShadow(canvas, tri, 0, g[2], g[1.2f], Rgba(0, 0.25f, 0, 0.5f));
  canvas.Fill(tri, Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

Image MenuIconArt::Sound(int sizePx, bool on) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask speaker(s, s);
  Rasterizer::FillRoundedRect(speaker, g[14], g[38], g[36], g[62], g[3]);
  Rasterizer::FillPolygon(speaker, {g(30, 38), g(56, 18), g(56, 82), g(30, 62)});
  // Only the speaker body is rounded. The sound waves are added afterwards, so these thin arcs
  // keep their drawn width.
  speaker = Rounded(speaker, g[3]);
  if (on) {
    // Angle 0 points right, so limits of -0.75 and 0.75 radians open the wave about 43 degrees to
    // either side of that. The arcs go into the speaker's mask to share its gradient and outline.
    Rasterizer::FillArc(speaker, g(52, 50), g[16], g[4], -0.75f, 0.75f, true);
    Rasterizer::FillArc(speaker, g(52, 50), g[29], g[4], -0.8f, 0.8f, true);
  }
  ArtStyle::DrawSticker(canvas, speaker, WhiteSticker(g));
  // The stroke must follow the sticker, which would otherwise cover it.
  if (!on) StrikeThrough(canvas, g, s);
  return canvas.ToImage();
}

Image MenuIconArt::Music(int sizePx, bool on) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask note(s, s);
  // The right note sits 8 units higher than the left, and its stem starts 8 units higher too, so
  // both stems are 46 units long. Move a head and its stem together.
  Rasterizer::FillEllipse(note, g(30, 72), g[12], g[9], -0.35f);
  Rasterizer::FillEllipse(note, g(68, 64), g[12], g[9], -0.35f);
  Rasterizer::FillRoundedRect(note, g[36.5f], g[26], g[42.5f], g[72], g[1.5f]);
  Rasterizer::FillRoundedRect(note, g[74.5f], g[18], g[80.5f], g[64], g[1.5f]);
  // The beam is 14 units deep at both ends and covers the stem tops, which start inside it. Its
  // outer corners match the outer stem edges at 36.5 and 80.5.
  Rasterizer::FillPolygon(note, {g(36.5f, 24), g(80.5f, 14), g(80.5f, 28), g(36.5f, 38)});
  note = Rounded(note, g[1.5f]);
  ArtStyle::DrawSticker(canvas, note, WhiteSticker(g));
  if (!on) StrikeThrough(canvas, g, s);
  return canvas.ToImage();
}

Image MenuIconArt::Vibrate(int sizePx, bool on) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask phone(s, s);
  Rasterizer::FillRoundedRect(phone, g[33], g[14], g[67], g[86], g[9]);
  Mask waves(s, s);
  // Mirrors the bars about the phone's centre line at x 50: the inner pair lands at 23 and 77, the
  // outer, shorter pair at 12 and 88. Unlike the waves in Sound, they are drawn in the off state
  // as well.
  for (float side : {-1.0f, 1.0f}) {
    Rasterizer::FillCapsule(waves, g(50 + side * 27, 36), g(50 + side * 27, 64), g[3.6f]);
    Rasterizer::FillCapsule(waves, g(50 + side * 38, 42), g(50 + side * 38, 58), g[3.6f]);
  }
  // Phone and bars become one mask so that a single gradient and outline treatment covers them
  // all.
  Mask all = phone;
  all.Combine(waves, CoverOp::Union);
  ArtStyle::DrawSticker(canvas, all, WhiteSticker(g));
  Mask screen(s, s);
  Rasterizer::FillRoundedRect(screen, g[38.5f], g[23], g[61.5f], g[70], g[3]);
  ArtStyle::FillVertical(canvas, screen, Rgba::FromHex(0x5FB8FF), Rgba::FromHex(0x2462C2));
  ArtStyle::Gloss(canvas, screen, DistanceField::FromMask(screen), 0.35f, g[1.5f], g[23], g[45]);
  Mask button(s, s);
  Rasterizer::FillCircle(button, g(50, 78), g[3.2f]);
  canvas.Fill(button, Rgba::FromHex(0x8EA0B8));
  if (!on) StrikeThrough(canvas, g, s);
  return canvas.ToImage();
}

Image MenuIconArt::Language(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask globe(s, s);
  Rasterizer::FillCircle(globe, g(50, 50), g[40]);
  ArtStyle::DrawSticker(canvas, globe, StickerFor(g, 0x7FE0FF, 0x1F86D6, 0x0C3A6E));
  // Meridians and parallels, clipped to the globe.
  Mask lines(s, s);
  Rasterizer::FillEllipse(lines, g(50, 50), g[17], g[39]);
  // Hollows the ellipse into a band 3.5 units wide. This has to happen before the straight lines
  // are added, because the subtraction would also cut them away in the middle.
  Rasterizer::FillEllipse(lines, g(50, 50), g[13.5f], g[35.5f], 0.0f, CoverOp::Subtract);
  Rasterizer::FillRoundedRect(lines, g[47.8f], g[10], g[52.2f], g[90], 0);
  Rasterizer::FillRoundedRect(lines, g[8], g[47.8f], g[92], g[52.2f], 0);
  Rasterizer::FillRoundedRect(lines, g[14], g[29], g[86], g[32.5f], 0);
  Rasterizer::FillRoundedRect(lines, g[14], g[67.5f], g[86], g[71], 0);
  Mask inside(s, s);
  Rasterizer::FillCircle(inside, g(50, 50), g[36.5f]);
  // The clip circle has radius 36.5 against the globe's 40, so the lines stop 3.5 units short of
  // its edge and leave the rim clear.
  lines.Combine(inside, CoverOp::Intersect);
  canvas.Fill(lines, Rgba::FromHex(0xE8FBFF), 0, 0, 0.85f);
  return canvas.ToImage();
}

Image MenuIconArt::Shop(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask cart(s, s);
  Rasterizer::FillPolygon(cart, {g(22, 30), g(86, 34), g(78, 64), g(30, 64)});
  // Rounding applies to the basket alone; the handle, rail and wheels come later and keep their
  // full thickness.
  cart = Rounded(cart, g[4]);
  Rasterizer::FillCapsule(cart, g(9, 22), g(22, 24), g[3.6f]);
  Rasterizer::FillCapsule(cart, g(22, 24), g(30, 64), g[3.6f]);
  Rasterizer::FillCapsule(cart, g(30, 66), g(78, 66), g[3.6f]);
  Rasterizer::FillCircle(cart, g(36, 80), g[7.5f]);
  Rasterizer::FillCircle(cart, g(70, 80), g[7.5f]);
  ArtStyle::DrawSticker(canvas, cart, StickerFor(g, 0xFFC45E, 0xF07A1A, 0x6B2E00));
  Mask slots(s, s);
  for (float x : {40.0f, 52.0f, 64.0f}) Rasterizer::FillCapsule(slots, g(x, 40), g(x - 1.5f, 56), g[2.4f]);
  canvas.Fill(slots, Rgba::FromHex(0x8A3D00), 0, 0, 0.55f);
  Mask hubs(s, s);
  // The hubs repeat the wheel centres used in the cart mask above, so moving a wheel means
  // changing both places.
  Rasterizer::FillCircle(hubs, g(36, 80), g[2.6f]);
  Rasterizer::FillCircle(hubs, g(70, 80), g[2.6f]);
  canvas.Fill(hubs, Rgba::FromHex(0xFFF1C9));
  return canvas.ToImage();
}

Image MenuIconArt::Gift(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  const Rgba ink = Rgba::FromHex(0x5A0F16);
  Mask box(s, s);
  Rasterizer::FillRoundedRect(box, g[18], g[46], g[82], g[88], g[5]);
  Mask lid(s, s);
  Rasterizer::FillRoundedRect(lid, g[12], g[32], g[88], g[50], g[5]);
  Mask bow(s, s);
  Rasterizer::FillEllipse(bow, g(38, 24), g[13], g[8], 0.45f);
  Rasterizer::FillEllipse(bow, g(62, 24), g[13], g[8], -0.45f);
  Rasterizer::FillCircle(bow, g(50, 30), g[6]);
  // One combined silhouette drives the shadow and the outline, so no ink line appears where bow,
  // lid and box overlap. The seam below marks the edge between lid and box instead.
  Mask all = box;
  all.Combine(lid, CoverOp::Union);
  all.Combine(bow, CoverOp::Union);
  const DistanceField af = DistanceField::FromMask(all);
  // The shadow is cast from the shape grown by 3.2 units, the same as the outline width, so it
  // belongs to the outlined gift. Change the two widths together.
  ArtStyle::DropShadow(canvas, af.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, af, g[3.2f], ink);
  ArtStyle::FillVertical(canvas, bow, Rgba::FromHex(0xFFE680), Rgba::FromHex(0xF0A81C));
  // The order matters: the lid overlaps the box from 46 to 50 and must be painted after it. Both
  // follow the bow, so the lid hides the lower part of the knot. The pointer comparison picks the
  // lid's brighter reds.
  for (const Mask* part : {&box, &lid}) {
    ArtStyle::FillVertical(canvas, *part, Rgba::FromHex(part == &lid ? 0xFF7B7Bu : 0xF0554Fu),
                           Rgba::FromHex(part == &lid ? 0xE03B3Bu : 0xB8262A));
    ArtStyle::Bevel(canvas, *part, DistanceField::FromMask(*part), g[4], 0.4f, 0.3f);
  }
  Mask seam(s, s);
  Rasterizer::FillRoundedRect(seam, g[18], g[49.5f], g[82], g[51.5f], 0);
  canvas.Fill(seam, ink, 0, 0, 0.5f);
  Mask ribbon(s, s);
  Rasterizer::FillRoundedRect(ribbon, g[44], g[32], g[56], g[88], 0);
  // Clipping to the silhouette keeps the ribbon from painting outside the gift if the box or lid
  // is reshaped.
  ribbon.Combine(all, CoverOp::Intersect);
  const DistanceField rf = DistanceField::FromMask(ribbon);
  ArtStyle::FillVertical(canvas, ribbon, Rgba::FromHex(0xFFE680), Rgba::FromHex(0xF0A81C));
  ArtStyle::Bevel(canvas, ribbon, rf, g[2.5f], 0.5f, 0.25f);
  // Comes after the ribbon so that the highlight runs across the lid and the ribbon as one
  // surface.
  ArtStyle::Gloss(canvas, lid, DistanceField::FromMask(lid), 0.3f, g[2], g[32], g[42]);
  return canvas.ToImage();
}

Image MenuIconArt::LuckyWheel(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  // The centre is 3 units below the middle to make room for the pointer. The disc's top is at 53 -
  // 39 = 14, so the pointer, with its tip near 24, reaches about 10 units into the wheel.
  const PointF c = g(50, 53);
  Mask disc(s, s);
  Rasterizer::FillCircle(disc, c, g[39]);
  const DistanceField df = DistanceField::FromMask(disc);
  ArtStyle::DropShadow(canvas, df.Offset(g[3.2f]), 0, g[3.2f], g[2.2f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, df, g[3.2f], Rgba::FromHex(0x3B1A05));
  // Four colours repeated twice, so neighbouring sectors differ, including the last and the first,
  // and equal colours face each other.
  const uint32_t colours[] = {0xFF5A5A, 0xFFD43B, 0x4CC46A, 0x3FA3FF, 0xFF5A5A, 0xFFD43B, 0x4CC46A, 0x3FA3FF};
  for (int i = 0; i < 8; ++i) {
    Mask w(s, s);
    // Sector i starts at i × 45 degrees clockwise from the top; sector 2 therefore begins at the
    // right. The radius of 39.5 overshoots the disc's 39, and the intersection below trims it to a
    // smooth circle.
    Rasterizer::FillPolygon(w, Wedge(c, g[39.5f], -kPi / 2 + i * kPi / 4, -kPi / 2 + (i + 1) * kPi / 4));
    w.Combine(disc, CoverOp::Intersect);
    const Rgba col = Rgba::FromHex(colours[i]);
    canvas.FillRadial(w, engine::Gradient(col.Lighter(0.35f), col), c, g[40]);
  }
  Mask spokes(s, s);
  for (int i = 0; i < 8; ++i) {
    const float a = -kPi / 2 + i * kPi / 4;
    Rasterizer::FillCapsule(spokes, c, c + PointF{std::cos(a), std::sin(a)} * g[38], g[1.1f]);
  }
  canvas.Fill(spokes, Rgba(1, 1, 1, 0.9f));
  Mask rim(s, s);
  Rasterizer::FillRing(rim, c, g[40], g[35.5f]);
  ArtStyle::FillVertical(canvas, rim, Rgba::FromHex(0xFFE27A), Rgba::FromHex(0xD98A12));
  Mask studs(s, s);
  for (int i = 0; i < 8; ++i) {
    // The half step puts a stud in the middle of each sector's arc, between two spokes. Radius
    // 37.7 is close to the middle of the rim, which runs from 35.5 to 40.
    const float a = -kPi / 2 + (i + 0.5f) * kPi / 4;
    Rasterizer::FillCircle(studs, c + PointF{std::cos(a), std::sin(a)} * g[37.7f], g[1.6f]);
  }
  canvas.Fill(studs, Rgba(1, 1, 0.9f, 1));
  // The gloss covers sectors, spokes, rim and studs together; hub and pointer are drawn later and
  // stay on top of it.
  ArtStyle::Gloss(canvas, disc, df, 0.22f, g[5], g[14], g[50]);
  Mask hub(s, s);
  Rasterizer::FillCircle(hub, c, g[8]);
  ArtStyle::DrawSticker(canvas, hub, StickerFor(g, 0xFFF3B0, 0xE79A16, 0x6B3A00));
  // The pointer at the top.
  Mask pointer(s, s);
  Rasterizer::FillPolygon(pointer, {g(40, 6), g(60, 6), g(50, 24)});
  pointer = Rounded(pointer, g[2]);
  ArtStyle::DrawSticker(canvas, pointer, StickerFor(g, 0xFFFFFF, 0xC9D3DF, 0x2A3240));
  return canvas.ToImage();
}

Image MenuIconArt::NoAds(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask plate(s, s);
  Rasterizer::FillRoundedRect(plate, g[14], g[26], g[86], g[74], g[12]);
  ArtStyle::DrawSticker(canvas, plate, StickerFor(g, 0xFFC94D, 0xF08A1C, 0x6B3300));
  Mask text(s, s);
  GlyphArt::Text(text, "AD", g(50, 50), g[30], g[4.5f]);
  ArtStyle::DropShadow(canvas, text, 0, g[1.5f], g[1], Rgba(0.4f, 0.15f, 0, 0.5f));
  canvas.Fill(text, Rgba(1, 1, 1, 1));
  // The red "not allowed" ring and bar.
  Mask ring(s, s);
  Rasterizer::FillRing(ring, g(50, 50), g[44], g[36]);
  // The bar's ends are about 39.6 units from the centre (28 × √2), inside the ring's band of 36 to
  // 44. They merge with the ring, and the shared mask gives both one continuous keyline.
  Rasterizer::FillCapsule(ring, g(22, 22), g(78, 78), g[4]);
  const DistanceField rf = DistanceField::FromMask(ring);
  // Same layering as in StrikeThrough, with a thinner keyline: 2.5 units of white less 1.6 of
  // outline leaves 0.9 visible.
  canvas.Fill(rf.Offset(g[2.5f]), Rgba(1, 1, 1, 1));
  ArtStyle::Outline(canvas, rf, g[1.6f], Rgba::FromHex(0x6E0E0A));
  ArtStyle::FillVertical(canvas, ring, Rgba::FromHex(0xFF6A55), Rgba::FromHex(0xD8261E));
  ArtStyle::Bevel(canvas, ring, rf, g[2.5f], 0.45f, 0.25f);
  return canvas.ToImage();
}

Image MenuIconArt::Crown(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask crown(s, s);
  Rasterizer::FillPolygon(crown, {g(14, 34), g(34, 54), g(50, 22), g(66, 54), g(86, 34), g(80, 74), g(20, 74)});
  crown = Rounded(crown, g[3]);
  Rasterizer::FillRoundedRect(crown, g[18], g[70], g[82], g[84], g[4]);
  // The balls sit 2 to 3 units above the polygon's points and cover the tips that rounding has
  // blunted, so they are added after it.
  for (const PointF& tip : {PointF{14, 32}, PointF{50, 19}, PointF{86, 32}}) Rasterizer::FillCircle(crown, g(tip.x, tip.y), g[6]);
  ArtStyle::DrawSticker(canvas, crown, StickerFor(g, 0xFFE680, 0xE99512, 0x6B3A00));
  Mask band(s, s);
  Rasterizer::FillRoundedRect(band, g[18], g[70], g[82], g[72.5f], 0);
  canvas.Fill(band, Rgba::FromHex(0x9A5A00), 0, 0, 0.5f);
  const struct {
    PointF at;
    uint32_t rgb;
  } jewels[] = {{{32, 77}, 0x3FA3FF}, {{50, 77}, 0xFF4D5E}, {{68, 77}, 0x4CC46A}};
  for (const auto& j : jewels) {
    Mask m(s, s);
    Rasterizer::FillCircle(m, g(j.at.x, j.at.y), g[4.2f]);
    const Rgba col = Rgba::FromHex(j.rgb);
    ArtStyle::FillVertical(canvas, m, col.Lighter(0.45f), col.Darker(0.15f));
  }
  return canvas.ToImage();
}

Image MenuIconArt::Calendar(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask page(s, s);
  Rasterizer::FillRoundedRect(page, g[14], g[20], g[86], g[88], g[9]);
  ArtStyle::DrawSticker(canvas, page, WhiteSticker(g));
  Mask top(s, s);
  Rasterizer::FillRoundedRect(top, g[14], g[20], g[86], g[40], g[9]);
  // Fills in the lower rounded corners of the header so that it meets the page in a straight edge,
  // while its upper corners keep the page's radius.
  Rasterizer::FillRoundedRect(top, g[14], g[32], g[86], g[40], 0);
  top.Combine(page, CoverOp::Intersect);
  ArtStyle::FillVertical(canvas, top, Rgba::FromHex(0xFF7B6B), Rgba::FromHex(0xD8301F));
  for (float x : {34.0f, 66.0f}) {
    Mask ring(s, s);
    // The binder rings start 8 units above the page and end on the header, so they have to be
    // drawn after it.
    Rasterizer::FillRoundedRect(ring, g[x - 3.5f], g[12], g[x + 3.5f], g[28], g[3.5f]);
    ArtStyle::FillVertical(canvas, ring, Rgba::FromHex(0x8DA3BF), Rgba::FromHex(0x3C5270));
  }
  // A grid of days with one ticked.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      Mask day(s, s);
      const float x = 24 + c * 15.0f, y = 48 + r * 12.5f;
      Rasterizer::FillRoundedRect(day, g[x], g[y], g[x + 9], g[y + 8], g[2]);
      // Rows and columns count from 0, so the green day is the third in the second row, at x 54
      // and y 60.5.
      canvas.Fill(day, Rgba::FromHex(r == 1 && c == 2 ? 0x2FA84Fu : 0xB9C7DA));
    }
  return canvas.ToImage();
}

Image MenuIconArt::Flower(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask petals(s, s);
  for (int i = 0; i < 5; ++i) {
    const float a = -kPi / 2 + i * 2 * kPi / 5;
    // Petal centres are about 24.7 units apart (2 × 21 × sin 36°), less than two radii of 17, so
    // neighbours overlap. The petals stop 4 units short of the flower's centre, and the heart of
    // radius 12 must stay large enough to cover that gap.
    Rasterizer::FillCircle(petals, g(50 + std::cos(a) * 21, 52 + std::sin(a) * 21), g[17]);
  }
  ArtStyle::DrawSticker(canvas, petals, StickerFor(g, 0xFFC4DD, 0xF0679E, 0x7A1742));
  Mask heart(s, s);
  Rasterizer::FillCircle(heart, g(50, 52), g[12]);
  const DistanceField hf = DistanceField::FromMask(heart);
  ArtStyle::Outline(canvas, hf, g[1.8f], Rgba::FromHex(0x8A4B00));
  ArtStyle::FillVertical(canvas, heart, Rgba::FromHex(0xFFE680), Rgba::FromHex(0xF0A81C));
  ArtStyle::Bevel(canvas, heart, hf, g[3], 0.45f, 0.25f);
  return canvas.ToImage();
}

Image MenuIconArt::Tag(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask tag(s, s);
  Rasterizer::FillPolygon(tag, {g(16, 50), g(40, 20), g(86, 20), g(86, 80), g(40, 80)});
  tag = Rounded(tag, g[5]);
  // The string hole is cut after rounding, so its edge stays a true circle, and before the sticker
  // is drawn, so the sticker is shaped around it.
  Rasterizer::FillCircle(tag, g(34, 50), g[5], CoverOp::Subtract);
  ArtStyle::DrawSticker(canvas, tag, StickerFor(g, 0xB08BFF, 0x6A3FD8, 0x2A1370));
  Mask star(s, s);
  Rasterizer::Polygon p;
  for (int i = 0; i < 10; ++i) {
    // Even points use the outer radius and odd ones the inner, 36 degrees apart. Point 0 is at
    // (63, 31), straight above the star's centre.
    const float a = -kPi / 2 + i * kPi / 5, r = i % 2 == 0 ? 20.0f : 8.5f;
    p.push_back(g(63 + std::cos(a) * r, 51 + std::sin(a) * r));
  }
  Rasterizer::FillPolygon(star, p);
  star = Rounded(star, g[1.5f]);
  ArtStyle::DropShadow(canvas, star, 0, g[1.5f], g[1], Rgba(0, 0, 0.2f, 0.45f));
  ArtStyle::FillVertical(canvas, star, Rgba::FromHex(0xFFF0A0), Rgba::FromHex(0xF5B418));
  return canvas.ToImage();
}

Image MenuIconArt::BadgeDot(int sizePx) {
  // The limit is 8 here, not 16, so the dot can be made smaller than the other icons.
  const int s = std::max(8, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask dot(s, s);
  Rasterizer::FillCircle(dot, g(50, 50), g[38]);
  const DistanceField df = DistanceField::FromMask(dot);
  // The white disc reaches 38 + 8 = 46 units from the centre, which still fits inside the icon's
  // half width of 50.
  canvas.Fill(df.Offset(g[8]), Rgba(1, 1, 1, 1));
  ArtStyle::FillVertical(canvas, dot, Rgba::FromHex(0xFF6A55), Rgba::FromHex(0xD8261E));
  ArtStyle::Bevel(canvas, dot, df, g[6], 0.5f, 0.25f);
  return canvas.ToImage();
}

Image MenuIconArt::Toggle(int width, bool on) {
  // The height is half the width, rounded down: 101 gives 50. A width below 32 yields a 32 × 16
  // image.
  const int w = std::max(32, width), h = std::max(16, width / 2);
  const float u = h / 50.0f;  // design units: the slider is 100 × 50
  Canvas canvas(w, h);
  Mask track(w, h);
  // The corner radius is half the track's height, which makes the ends full semicircles: at height
  // 50 the track is 40 high with radius 20.
  Rasterizer::FillRoundedRect(track, 3 * u, 5 * u, w - 3 * u, h - 5 * u, (h - 10 * u) * 0.5f);
  const DistanceField tf = DistanceField::FromMask(track);
  ArtStyle::Outline(canvas, tf, 2.2f * u, on ? Rgba::FromHex(0x145A24) : Rgba::FromHex(0x4A515C));
  if (on) ArtStyle::FillVertical(canvas, track, Rgba::FromHex(0x2FA84F), Rgba::FromHex(0x7EDB62));
  else ArtStyle::FillVertical(canvas, track, Rgba::FromHex(0x8C939D), Rgba::FromHex(0xC3C8CF));
  // Cut-in look: the track is shaded at its top.
  ArtStyle::Bevel(canvas, track, tf, 4 * u, 0.25f, 0.35f, true);
  // At height 50 the knob's radius is 21 against the track's half height of 20, so the knob stands
  // out slightly beyond the track.
  const float r = h * 0.5f - 4 * u;
  const PointF knob{on ? w - h * 0.5f : h * 0.5f, h * 0.5f};
  Mask k(w, h);
  Rasterizer::FillCircle(k, knob, r);
  // The sticker is set up by hand because this method has no IconGrid; its lengths are multiples
  // of u so that they scale with the slider.
  ArtStyle::Sticker st;
  st.top = Rgba::FromHex(0xFFFFFF);
  st.bottom = Rgba::FromHex(0xD5DEE8);
  st.outline = Rgba::FromHex(0x3A4350);
  st.outlineWidth = 1.8f * u;
  st.shadowAlpha = 0.35f;
  st.shadowDy = 2.0f * u;
  st.shadowBlur = 1.6f * u;
  st.bevelWidth = 4 * u;
  st.gloss = 0.35f;
  ArtStyle::DrawSticker(canvas, k, st);
  return canvas.ToImage();
}

}  // namespace game

namespace game {

Image MenuIconArt::SpinWheel(int sizePx, bool gold) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  const PointF c = g(50, 50);
  Mask disc(s, s);
  Rasterizer::FillCircle(disc, c, g[47]);
  const DistanceField df = DistanceField::FromMask(disc);
  ArtStyle::DropShadow(canvas, df.Offset(g[1.5f]), 0, g[1.5f], g[1.2f], Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, df, g[1.6f], Rgba::FromHex(0x3B1A05));
  // Six sectors; sector i is centred i × 60 degrees clockwise from the top.
  const uint32_t plain[] = {0xFF6B5A, 0xFFD43B, 0x4CC46A, 0x3FA3FF, 0xB26BFF, 0xFF9A3C};
  // Uses fewer shades than the plain set, ordered so that no two neighbours match, even across the
  // last and first sector.
  const uint32_t rich[] = {0xE8A317, 0xFFE27A, 0xD98A12, 0xFFE27A, 0xE8A317, 0xFFF0A8};
  for (int i = 0; i < 6; ++i) {
    Mask w(s, s);
    // The half step centres each sector on its angle: sector 0 runs from -120 to -60 degrees, with
    // the top at -90. Callers that turn an index into a rotation rely on this, and the spokes
    // below use the same offset.
    const float a0 = -kPi / 2 + (i - 0.5f) * kPi / 3, a1 = -kPi / 2 + (i + 0.5f) * kPi / 3;
    Rasterizer::FillPolygon(w, Wedge(c, g[47.5f], a0, a1));
    w.Combine(disc, CoverOp::Intersect);
    const Rgba col = Rgba::FromHex(gold ? rich[i] : plain[i]);
    canvas.FillRadial(w, engine::Gradient(col.Lighter(0.4f), col), c, g[48]);
  }
  Mask spokes(s, s);
  for (int i = 0; i < 6; ++i) {
    const float a = -kPi / 2 + (i + 0.5f) * kPi / 3;
    Rasterizer::FillCapsule(spokes, c, c + PointF{std::cos(a), std::sin(a)} * g[44], g[0.6f]);
  }
  canvas.Fill(spokes, Rgba(1, 1, 1, 0.9f));
  Mask rim(s, s);
  Rasterizer::FillRing(rim, c, g[47.5f], g[44.5f]);
  ArtStyle::FillVertical(canvas, rim, Rgba::FromHex(gold ? 0xFFF3B0 : 0xFFE27A), Rgba::FromHex(0xD98A12));
  Mask studs(s, s);
  for (int i = 0; i < 12; ++i) {
    // Twelve studs are 30 degrees apart, so they alternate between the middle of a sector and a
    // spoke.
    const float a = -kPi / 2 + i * kPi / 6;
    Rasterizer::FillCircle(studs, c + PointF{std::cos(a), std::sin(a)} * g[46], g[0.9f]);
  }
  canvas.Fill(studs, Rgba(1, 1, 0.9f, 1));
  Mask hub(s, s);
  Rasterizer::FillCircle(hub, c, g[8]);
  ArtStyle::DrawSticker(canvas, hub, StickerFor(g, 0xFFF3B0, 0xE79A16, 0x6B3A00));
  return canvas.ToImage();
}

Image MenuIconArt::SpinPointer(int sizePx) {
  const int s = std::max(16, sizePx);
  const Grid g(s);
  Canvas canvas(s, s);
  Mask pointer(s, s);
  Rasterizer::FillPolygon(pointer, {g(22, 8), g(78, 8), g(50, 92)});
  pointer = Rounded(pointer, g[5]);
  ArtStyle::DrawSticker(canvas, pointer, StickerFor(g, 0xFF7A6A, 0xD8261E, 0x5A0A05));
  return canvas.ToImage();
}

}  // namespace game
