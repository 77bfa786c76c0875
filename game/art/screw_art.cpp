/*
 * Draws the parts of a screw: a head in a given colour and socket style, a highlight ring around
 * it, a threaded foot seen from the side, and a preview tile. The skin table supplies colour and
 * style, and both SkinHead and Thumbnail look a skin up there and end in Head. Head and Outline
 * place their circles by the same fractions of the image size, so their pictures line up when
 * drawn at equal size. The foot is plain grey, and its colours sit in a separate table reached by
 * sprite name or index.
 */
#include "game/art/screw_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

constexpr float kPi = std::numbers::pi_v<float>;

// The row position is the skin index, so inserting a row shifts those after it. The digit after
// the s in each name equals the style in the third column, and the last column agrees with
// FootIndexForSprite.
const ScrewArt::Skin kSkins[] = {
    {"s0_color_01", Rgba::FromHex(0xC7CED6), 0, 0},  // polished steel
    {"s0_color_02", Rgba::FromHex(0xF0BE45), 0, 0},  // brass
    {"s1_color_03", Rgba::FromHex(0xE0764A), 1, 1},  // copper
    {"s1_color_04", Rgba::FromHex(0x4D8FE0), 1, 2},  // blue anodised
    {"s1_color_05", Rgba::FromHex(0xA06BDB), 1, 0},  // violet anodised
    {"s0_color_06", Rgba::FromHex(0x4B505A), 0, 3},  // black chrome
    {"s2_color_07", Rgba::FromHex(0x35B873), 2, 0},  // emerald, star socket
    {"s3_color_08", Rgba::FromHex(0xD9403C), 3, 0},  // ruby, single slot
    {"s2_color_09", Rgba::FromHex(0xF1EDE4), 2, 0},  // pearl, star socket
    {"s3_color_10", Rgba::FromHex(0x26B3C4), 3, 0},  // teal, single slot
};

// The order is fixed by the numbers FootIndexForSprite returns; entry 0 is its fallback.
const Rgba kFootColors[] = {Rgba::FromHex(0xB9C1CA), Rgba::FromHex(0xD38B5C), Rgba::FromHex(0x7FA6D6),
                             Rgba::FromHex(0x5B606A)};

}  // namespace

int ScrewArt::SkinCount() { return static_cast<int>(std::size(kSkins)); }

// An index out of range is clamped, not rejected: -1 gives the first skin and 99 the last. The
// reference points into a constant table and stays valid.
const ScrewArt::Skin& ScrewArt::SkinAt(int index) { return kSkins[std::clamp(index, 0, SkinCount() - 1)]; }

// Names must match exactly; any other name, including an empty one, gets foot 0. Keep these cases
// in step with the last column of the skin table.
int ScrewArt::FootIndexForSprite(std::string_view name) {
  if (name == "s1_color_03") return 1;
  if (name == "s1_color_04") return 2;
  if (name == "s0_color_06") return 3;
  return 0;
}

int ScrewArt::FootColorCount() { return static_cast<int>(std::size(kFootColors)); }

Rgba ScrewArt::FootColor(int index) { return kFootColors[std::clamp(index, 0, FootColorCount() - 1)]; }

Image ScrewArt::Head(const Rgba& colorIn, int style, int sizePx) {
  const int s = std::max(8, sizePx);
  const float S = static_cast<float>(s);
  // The centre sits slightly above the middle to leave room for the shadow below. The head ends at
  // 0.485 + 0.42 = 0.905 of the size, and the shadow moves down another 0.045 before its blur.
  const PointF c{S * 0.5f, S * 0.485f};
  const float R = S * 0.42f;
  // Forces full opacity, so a translucent input colour still gives a solid head.
  const Rgba base = colorIn.WithAlpha(1.0f);
  Canvas canvas(s, s);

  Mask head(s, s);
  Rasterizer::FillCircle(head, c, R);
  ArtStyle::DropShadow(canvas, head, S * 0.02f, S * 0.045f, S * 0.03f, Rgba(0, 0, 0, 0.45f));
  // Dark outer lip, then the domed face lit from the upper left.
  canvas.Fill(head, base.Darker(0.58f));
  Mask face(s, s);
  Rasterizer::FillCircle(face, c, R * 0.9f);
  Gradient dome;
  dome.Add(0.0f, base.Lighter(0.6f)).Add(0.42f, base.Lighter(0.08f)).Add(0.8f, base.Darker(0.22f)).Add(1.0f, base.Darker(0.4f));
  // The gradient's centre is shifted to the upper left by about 0.48 R. The farthest point of the
  // face is then about 1.38 R away, inside the gradient's radius of 1.55 R.
  canvas.FillRadial(face, dome, c + PointF{-0.3f * R, -0.38f * R}, R * 1.55f);
  const DistanceField faceField = DistanceField::FromMask(face);
  ArtStyle::Bevel(canvas, face, faceField, R * 0.16f, 0.45f, 0.35f);

  Mask slot(s, s);
  // Each branch only has to fill the slot mask; the carving below is shared. Style 0 and any
  // unknown value take the last branch, the cross slot.
  if (style == 2) {
    // Six-lobed star socket inside a raised collar.
    Mask collar(s, s);
    Rasterizer::FillRing(collar, c, R * 0.62f, R * 0.5f);
    canvas.Fill(collar, base.Lighter(0.25f), 0, 0, 0.55f);
    Rasterizer::FillPolygon(slot, Rasterizer::Star(c, R * 0.42f, R * 0.24f, 6, -kPi / 2));
    for (int i = 0; i < 6; ++i) {
      const float a = -kPi / 2 + i * kPi / 3;
      // The circles reach 0.33 + 0.09 = 0.42 R, just as far as the star's points, and turn those
      // points into round lobes.
      Rasterizer::FillCircle(slot, c + PointF{std::cos(a), std::sin(a)} * (R * 0.33f), R * 0.09f);
    }
  } else if (style == 3) {
    // One straight slot, turned a little off the axis like a driven screw.
    Rasterizer::FillRoundedBox(slot, c, R * 0.66f, R * 0.12f, R * 0.1f, -0.5f);
  } else if (style == 1) {
    // Hex socket inside an engraved ring.
    Mask ring(s, s);
    Rasterizer::FillRing(ring, c, R * 0.7f, R * 0.64f);
    canvas.Fill(ring, base.Darker(0.45f), 0, 0, 0.8f);
    Mask ringLight(s, s);
    Rasterizer::FillArc(ringLight, c, R * 0.73f, R * 0.025f, 0.1f * kPi, 0.9f * kPi, true);
    canvas.Fill(ringLight, Rgba(1, 1, 1, 0.35f));
    Rasterizer::FillPolygon(slot, Rasterizer::RegularPolygon(c, R * 0.4f, 6, kPi / 6.0f));
  } else {
    Rasterizer::FillRoundedBox(slot, c, R * 0.56f, R * 0.115f, R * 0.1f, 0.0f);
    Rasterizer::FillRoundedBox(slot, c, R * 0.115f, R * 0.56f, R * 0.1f, 0.0f);
  }
  // The slot is cut in: dark floor, its far walls catch the light.
  canvas.Fill(slot, base.Darker(0.72f));
  const DistanceField slotField = DistanceField::FromMask(slot);
  ArtStyle::Bevel(canvas, slot, slotField, R * 0.11f, 0.55f, 0.55f, true);
  // A light lip just outside the slot's lower-right edges.
  Mask lip = slotField.Band(-R * 0.05f, R * 0.035f);
  lip.Combine(face, engine::CoverOp::Intersect);
  const PointF light = ArtStyle::LightDirection();
  canvas.Shade(lip, [&](int x, int y) {
    const PointF n = slotField.Gradient(x, y).Normalized();  // points into the slot
    // Brightness follows the angle between the slot's edge and the light. The max drops negative
    // values, so edges turned the other way get no lip instead of a negative alpha.
    const float facing = std::max(0.0f, -n.Dot(light));
    return Rgba(1, 1, 1, 0.45f * facing);
  });

  // Specular glint.
  Mask glint(s, s);
  Rasterizer::FillEllipse(glint, c + PointF{-0.36f * R, -0.5f * R}, R * 0.26f, R * 0.13f, -0.65f);
  glint = glint.Blurred(R * 0.05f);
  // Blurring spreads the glint, so it is clipped to the face afterwards, not before.
  glint.Combine(face, engine::CoverOp::Intersect);
  canvas.Fill(glint, Rgba(1, 1, 1, 0.7f));
  return canvas.ToImage();
}

Image ScrewArt::SkinHead(int skinIndex, int sizePx) {
  const Skin& skin = SkinAt(skinIndex);
  return Head(skin.head, skin.style, sizePx);
}

Image ScrewArt::Outline(int style, int sizePx) {
  const int s = std::max(8, sizePx);
  const float S = static_cast<float>(s);
  // Centre and radius repeat those in Head and must change with them, or the ring no longer fits
  // the head.
  const PointF c{S * 0.5f, S * 0.485f};
  const float R = S * 0.42f;
  Canvas canvas(s, s);
  Mask glow(s, s);
  Rasterizer::FillRing(glow, c, R * (style == 1 ? 1.1f : 1.09f), R * 0.9f);
  Mask soft = glow.Blurred(S * 0.025f);
  canvas.Fill(soft, Rgba(1.0f, 0.97f, 0.8f, 0.9f));
  Mask core(s, s);
  // A crisp white ring over the soft glow, straddling the head's edge at R.
  Rasterizer::FillRing(core, c, R * 1.04f, R * 0.93f);
  canvas.Fill(core, Rgba(1, 1, 1, 1));
  return canvas.ToImage();
}

Image ScrewArt::Foot(int heightPx) {
  const int h = std::max(16, heightPx);
  const int w = std::max(6, static_cast<int>(std::lround(h * 0.4f)));
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  Canvas canvas(w, h);
  const float x0 = W * 0.28f, x1 = W * 0.72f;
  const float top = H * 0.03f, tipStart = H * 0.8f, tip = H * 0.985f;
  Mask shank(w, h);
  Rasterizer::FillPolygon(shank, {{x0, top}, {x1, top}, {x1, tipStart}, {W * 0.5f, tip}, {x0, tipStart}});
  // Thread crests stick out a little past the core.
  Mask crests(w, h);
  const float pitch = H * 0.085f;
  // Crests are one pitch apart, and each capsule is lower on the left than on the right, which
  // gives the thread its slant.
  for (float y = top + pitch * 0.6f; y < tipStart + pitch * 0.5f; y += pitch) {
    const float shrink = y > tipStart ? (y - tipStart) / (tip - tipStart) : 0.0f;
    const float ext = W * 0.07f * (1.0f - shrink);
    Rasterizer::FillCapsule(crests, {x0 - ext + W * 0.22f * shrink, y + pitch * 0.18f},
                            {x1 + ext - W * 0.22f * shrink, y - pitch * 0.18f}, H * 0.016f);
  }
  Mask all = shank;
  all.Combine(crests, engine::CoverOp::Union);
  const DistanceField field = DistanceField::FromMask(all);
  ArtStyle::Outline(canvas, field, W * 0.035f, Rgba(0.25f, 0.26f, 0.28f, 1));
  // Cylinder shading across the shank.
  Gradient cyl;
  cyl.Add(0.0f, Rgba(0.72f, 0.72f, 0.74f)).Add(0.3f, Rgba(1, 1, 1)).Add(0.55f, Rgba(0.86f, 0.86f, 0.88f)).Add(1.0f, Rgba(0.52f, 0.52f, 0.55f));
  // The gradient starts and ends 0.08 W outside the shank, so the crests, which stick out 0.07 W,
  // are shaded too.
  canvas.FillLinear(all, cyl, {x0 - W * 0.08f, 0}, {x1 + W * 0.08f, 0});
  // Thread grooves between the crests.
  Mask grooves(w, h);
  // Starts half a pitch after the first crest (1.1 against 0.6), which puts each groove midway
  // between two crests.
  for (float y = top + pitch * 1.1f; y < tipStart; y += pitch)
    Rasterizer::FillCapsule(grooves, {x0, y + pitch * 0.18f}, {x1, y - pitch * 0.18f}, H * 0.009f);
  grooves.Combine(shank, engine::CoverOp::Intersect);
  canvas.Fill(grooves, Rgba(0.3f, 0.3f, 0.33f, 0.7f));
  return canvas.ToImage();
}

Image ScrewArt::Thumbnail(int skinIndex, int sizePx) {
  const int s = std::max(16, sizePx);
  const float S = static_cast<float>(s);
  Canvas canvas(s, s);
  Mask tile(s, s);
  Rasterizer::FillRoundedRect(tile, S * 0.04f, S * 0.04f, S * 0.96f, S * 0.96f, S * 0.16f);
  ArtStyle::Sticker st;
  st.top = Rgba::FromHex(0xFFFFFF);
  st.bottom = Rgba::FromHex(0xE3E8EF);
  st.outline = Rgba(0, 0, 0, 0);
  st.shadowAlpha = 0.0f;
  st.bevelWidth = S * 0.04f;
  st.gloss = 0.0f;
  ArtStyle::DrawSticker(canvas, tile, st);
  // The head takes 78 % of the tile: at size 100 it is 78 pixels with an offset of 11. The
  // smallest tile, 16, asks for 12, still above the minimum of 8 in Head, so the centring holds.
  const int hs = static_cast<int>(S * 0.78f);
  canvas.DrawImage(SkinHead(skinIndex, hs), (s - hs) / 2, (s - hs) / 2);
  return canvas.ToImage();
}

}  // namespace game
