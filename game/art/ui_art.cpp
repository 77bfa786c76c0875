/*
 * Paints the UI pictures from code: panels, buttons, backgrounds, board plates, a ray burst and
 * the skin thumbnails. Colours and texture choices come from constant tables picked by index or
 * enum. Most painters build a Mask for the shape, take a DistanceField of it for rims and bevels,
 * then lay the canvas layers from back to front, so the order of the drawing calls decides what
 * covers what. Background instead blends a repeating pattern tile into the image bytes pixel by
 * pixel. The thumbnails call the full-size painters and shrink the result. Nothing mutable is
 * shared and the noise seeds are fixed, so calls may come in any order and repeat the same
 * picture.
 */
#include "game/art/ui_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/raster/canvas.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/noise.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"
#include "game/art/hole_art.h"
#include "game/art/screw_art.h"
#include "game/art/wood_grain.h"

namespace game {

using engine::Canvas;
using engine::Rgba;
using engine::CoverOp;
using engine::DistanceField;
using engine::Gradient;
using engine::Image;
using engine::Mask;
using engine::Noise;
using engine::PointF;
using engine::Rasterizer;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Colours of one button: the face runs from top to bottom, lip is the strip showing below the
// face, and outline is the rim around the lip.
struct ButtonLook {
  uint32_t top, bottom, lip, outline;
};

// Indexed by the numeric value of ButtonColor, so the rows must stay in the order of that enum:
// Green, Blue, Red, Yellow, Grey.
const ButtonLook kButtons[] = {
    {0x8EE86A, 0x3DB54A, 0x23873A, 0x14502A},  // green
    {0x6CC6FF, 0x2F86E8, 0x1D5FB8, 0x12386E},  // blue
    {0xFF8A70, 0xE8412F, 0xB32A20, 0x6A140E},  // red
    {0xFFE070, 0xFFB21F, 0xD1850B, 0x7A4A00},  // yellow
    {0xD6DBE1, 0xA3ABB5, 0x7C8591, 0x454C56},  // grey
};

// One background skin. The pattern number selects a case in PatternTile, and patternAlpha is the
// strongest share of pattern colour mixed into the gradient, so 0.10 moves a fully covered pixel a
// tenth of the way.
struct BackgroundLook {
  uint32_t top, bottom;
  int pattern;
  float patternAlpha;
};

// The row position is the public background index. Reordering rows changes which picture an index
// gives, while appending one raises BackgroundCount by itself.
const BackgroundLook kBackgrounds[] = {
    {0x9CD8FF, 0x4F95E8, 0, 0.10f},  // sky, dots
    {0xFFD7A8, 0xF28F7E, 1, 0.08f},  // sunset, stripes
    {0xBFF3DA, 0x3FB68C, 2, 0.10f},  // mint, pluses
    {0xDCCEFF, 0x7E69DD, 3, 0.10f},  // lavender, stars
    {0x3F4F94, 0x1A2048, 4, 0.22f},  // night, tiny stars
    {0xFFF3B0, 0xF5B335, 5, 0.10f},  // lemon, rings
    {0xFFD3E4, 0xE86A9A, 6, 0.12f},  // rose, hearts
    {0xA8EEF0, 0x1F8FA8, 7, 0.12f},  // lagoon, waves
    {0x9ED98A, 0x2E7D4F, 8, 0.10f},  // meadow, diamonds
    {0xDDE5EE, 0x5E6F88, 9, 0.12f},  // slate, honeycomb
};

// One board plate. The texture number picks the shading branch in BoardSkin; 0 also adds the plank
// seams and 1 also gives brighter corner screws.
struct PlateLook {
  uint32_t base;
  int texture;  // 0 wood planks, 1 brushed metal, 2 stone, 3 soft dots, 4 felt, 5 woven carbon
  uint32_t outline;
};

const PlateLook kPlates[] = {
    {0xE6B97F, 0, 0x7A4B22},  // light wood
    {0x9B6942, 0, 0x3E2413},  // walnut
    {0xAFBAC7, 1, 0x3E4957},  // brushed steel
    {0xBFB8AE, 2, 0x55504A},  // stone
    {0xF6B9CD, 3, 0x9A4767},  // candy
    {0xA6DDB3, 4, 0x2F6B40},  // mint felt
    {0xC2593F, 0, 0x4E1A10},  // cherry wood
    {0x6A727E, 2, 0x262A30},  // slate
    {0x7FB2E8, 4, 0x24497A},  // ocean felt
    {0x3C424C, 5, 0x111317},  // woven carbon
};

// Names run parallel to kPlates: entry i names the plate in row i. The assertion below compares
// only the lengths, so a changed order in one table must be repeated by hand in the other.
constexpr std::string_view kPlateNames[] = {"0001_normal", "0002_normal", "0003_normal", "0004_normal",
                                            "0005_normal", "0006_normal", "0007_normal", "0008_normal",
                                            "0009_normal", "0010_normal"};
static_assert(std::size(kPlateNames) == std::size(kPlates));

// Draws one square of a repeating pattern as coverage, with sizes given as fractions of the side
// so that it scales. Background repeats the square in both directions, so a shape touching an edge
// needs its other part at the opposite edge.
Mask PatternTile(int pattern, int size) {
  Mask m(size, size);
  const float S = static_cast<float>(size);
  switch (pattern) {
    case 0:  // staggered dots
      for (int i = 0; i < 5; ++i) {
        // Each corner circle leaves a quarter inside the tile. Four neighbouring tiles complete it
        // to a full dot, and the dot in the middle supplies the staggered row.
        const PointF cs[5] = {{0, 0}, {S, 0}, {0, S}, {S, S}, {S * 0.5f, S * 0.5f}};
        Rasterizer::FillCircle(m, cs[i], S * 0.12f);
      }
      break;
    case 1:  // diagonal stripes
      // Each stripe moves right by exactly one tile width from top to bottom, so its lower end
      // meets the same stripe in the tile below. Starting at -S fills the lower left corner, which
      // stripes starting at 0 or later would leave bare.
      for (float off = -S; off <= S; off += S * 0.5f)
        Rasterizer::FillPolygon(m, {{off, 0}, {off + S * 0.18f, 0}, {off + S + S * 0.18f, S}, {off + S, S}});
      break;
    case 2:  // plus signs
      for (const PointF c : {PointF{S * 0.25f, S * 0.25f}, PointF{S * 0.75f, S * 0.75f}}) {
        Rasterizer::FillRoundedBox(m, c, S * 0.11f, S * 0.035f, S * 0.03f, 0);
        Rasterizer::FillRoundedBox(m, c, S * 0.035f, S * 0.11f, S * 0.03f, 0);
      }
      break;
    case 3:  // stars
      // Both stars stay clear of the tile edges: the larger spans 0.15 to 0.41 of the width at
      // most. Background can therefore shift whole tile rows sideways without cutting a star in
      // two.
      Rasterizer::FillPolygon(m, Rasterizer::Star({S * 0.28f, S * 0.3f}, S * 0.13f, S * 0.055f, 5, -kPi / 2));
      Rasterizer::FillPolygon(m, Rasterizer::Star({S * 0.76f, S * 0.74f}, S * 0.09f, S * 0.04f, 5, -kPi / 2 + 0.3f));
      break;
    case 4:  // scattered tiny stars
      for (int i = 0; i < 7; ++i) {
        // The hash inputs are constants and the loop counter, so the scatter is the same on each
        // call and scales with the tile.
        const PointF c{Noise::HashFloat(40, i) * S, Noise::HashFloat(41, i) * S};
        const float r = S * (0.012f + 0.02f * Noise::HashFloat(42, i));
        Rasterizer::FillCircle(m, c, r);
        // Dots 0, 3 and 6 also get a thin four-pointed sparkle, 3.2 times as wide as the dot.
        if (i % 3 == 0) Rasterizer::FillPolygon(m, Rasterizer::Star(c, r * 3.2f, r * 0.6f, 4, 0));
      }
      break;
    case 6:  // hearts, two per tile
      for (const PointF c : {PointF{S * 0.27f, S * 0.3f}, PointF{S * 0.77f, S * 0.8f}}) {
        const float r = S * 0.075f;
        // A heart is two overlapping circles over a downward triangle. The upper triangle corners
        // lie about 0.97 r from the nearest circle centre, just inside its edge, so lobes and
        // point join without a notch.
        Rasterizer::FillCircle(m, c + PointF{-r * 0.72f, 0}, r);
        Rasterizer::FillCircle(m, c + PointF{r * 0.72f, 0}, r);
        Rasterizer::FillPolygon(m, {c + PointF{-r * 1.62f, r * 0.35f}, c + PointF{r * 1.62f, r * 0.35f},
                                    c + PointF{0, r * 2.1f}});
      }
      break;
    case 7:  // waves: two rows of gentle crests that join from tile to tile
      for (const float row : {S * 0.3f, S * 0.8f}) {
        Rasterizer::Polygon wave;
        // The 25 points span exactly one sine period, both ends included. The line enters and
        // leaves the tile at the same height and slope, which is what makes the crests join.
        for (int i = 0; i <= 24; ++i) {
          const float x = S * i / 24.0f;
          wave.push_back({x, row + S * 0.06f * std::sin(2 * kPi * i / 24.0f)});
        }
        Rasterizer::StrokePolyline(m, wave, S * 0.028f, false);
      }
      break;
    case 8:  // diamonds on a lattice, with quarter diamonds at the corners
      for (const PointF c : {PointF{S * 0.5f, S * 0.5f}, PointF{0, 0}, PointF{S, 0}, PointF{0, S}, PointF{S, S}})
        Rasterizer::FillPolygon(m, {c + PointF{0, -S * 0.16f}, c + PointF{S * 0.11f, 0}, c + PointF{0, S * 0.16f},
                                    c + PointF{-S * 0.11f, 0}});
      break;
    case 9:  // honeycomb outlines
      for (const PointF c : {PointF{S * 0.25f, S * 0.25f}, PointF{S * 0.75f, S * 0.75f}}) {
        // With a radius of 0.17 S around centres 0.25 S from the nearest edges, the hexagons stay
        // inside the tile and need no matching parts on the opposite side.
        Rasterizer::Polygon hex = Rasterizer::RegularPolygon(c, S * 0.17f, 6, kPi / 6.0f);
        Rasterizer::StrokePolyline(m, hex, S * 0.022f, true);
      }
      break;
    // Serves pattern 5 and any number without a case of its own. The corner rings are completed by
    // the neighbouring tiles, like the corner dots of pattern 0.
    default:  // rings
      Rasterizer::FillRing(m, {S * 0.5f, S * 0.5f}, S * 0.2f, S * 0.15f);
      Rasterizer::FillRing(m, {0, 0}, S * 0.12f, S * 0.08f);
      Rasterizer::FillRing(m, {S, 0}, S * 0.12f, S * 0.08f);
      Rasterizer::FillRing(m, {0, S}, S * 0.12f, S * 0.08f);
      Rasterizer::FillRing(m, {S, S}, S * 0.12f, S * 0.08f);
      break;
  }
  return m;
}

}  // namespace

// Matches the whole name, case-sensitively, and accepts both spellings of grey. On an unknown name
// it returns false and leaves out untouched, so a caller can preset a default there.
bool UiArt::ButtonColorFromName(std::string_view name, ButtonColor& out) {
  if (name == "green") out = ButtonColor::Green;
  else if (name == "blue") out = ButtonColor::Blue;
  else if (name == "red") out = ButtonColor::Red;
  else if (name == "yellow") out = ButtonColor::Yellow;
  else if (name == "grey" || name == "gray") out = ButtonColor::Grey;
  else return false;
  return true;
}

// Each kind chooses its own canvas size, and the shared tail takes the pivot from the finished
// image. The nine-slice borders must cover the rounded corners, so a change of inset or radius has
// to be checked against them.
ArtImage UiArt::Panel(PanelKind kind) {
  ArtImage art;
  Canvas canvas;
  switch (kind) {
    case PanelKind::Main: {
      const int s = 192;
      canvas = Canvas(s, s);
      Mask body(s, s);
      // The bottom inset is 14 against 8 at the top, since the shadow is pushed 5 pixels down and
      // blurred.
      Rasterizer::FillRoundedRect(body, 10, 8, s - 10.0f, s - 14.0f, 34);
      const DistanceField f = DistanceField::FromMask(body);
      ArtStyle::DropShadow(canvas, f.Offset(4), 0, 5, 4, Rgba(0, 0, 0, 0.3f));
      ArtStyle::Outline(canvas, f, 4, Rgba::FromHex(0x8A5A33));
      ArtStyle::FillVertical(canvas, body, Rgba::FromHex(0xFFFAF0), Rgba::FromHex(0xF6E4C6));
      ArtStyle::Bevel(canvas, body, f, 10, 0.6f, 0.25f);
      canvas.Fill(f.Band(14, 1.3f), Rgba::FromHex(0xE2C49A), 0, 0, 0.8f);
      art.nineSlice = {56, 56, 56, 60};
      break;
    }
    case PanelKind::Header: {
      const int w = 256, h = 112;
      canvas = Canvas(w, h);
      Mask lip(w, h);
      Rasterizer::FillRoundedRect(lip, 8, 14, w - 8.0f, h - 8.0f, 26);
      Mask face(w, h);
      // The face ends at y 94 and the lip at y 104, so painting the face over the lip leaves a 10
      // pixel strip visible below it. That strip gives the ribbon its thickness.
      Rasterizer::FillRoundedRect(face, 8, 8, w - 8.0f, h - 18.0f, 26);
      const DistanceField lf = DistanceField::FromMask(lip);
      ArtStyle::DropShadow(canvas, lf.Offset(3), 0, 4, 3, Rgba(0, 0, 0, 0.3f));
      ArtStyle::Outline(canvas, lf, 4, Rgba::FromHex(0x12386E));
      canvas.Fill(lip, Rgba::FromHex(0x1D5FB8));
      const DistanceField ff = DistanceField::FromMask(face);
      ArtStyle::FillVertical(canvas, face, Rgba::FromHex(0x6CC6FF), Rgba::FromHex(0x2F86E8));
      ArtStyle::Bevel(canvas, face, ff, 8, 0.5f, 0.2f);
      ArtStyle::Gloss(canvas, face, ff, 0.35f, 6, 8, 50);
      art.nineSlice = {44, 40, 44, 44};
      break;
    }
    case PanelKind::Inner: {
      const int s = 128;
      canvas = Canvas(s, s);
      Mask body(s, s);
      Rasterizer::FillRoundedRect(body, 4, 4, s - 4.0f, s - 4.0f, 22);
      const DistanceField f = DistanceField::FromMask(body);
      canvas.Fill(body, Rgba::FromHex(0xEAD5B2));
      ArtStyle::Bevel(canvas, body, f, 9, 0.45f, 0.4f, true);
      art.nineSlice = {32, 32, 32, 32};
      break;
    }
    case PanelKind::Dark: {
      const int w = 160, h = 80;
      canvas = Canvas(w, h);
      Mask body(w, h);
      // The body is 72 pixels high and the radius is 36, so both ends are full half circles. The
      // vertical borders take 76 of the 80 rows, which leaves 4 rows in the middle to stretch.
      Rasterizer::FillRoundedRect(body, 4, 4, w - 4.0f, h - 4.0f, 36);
      const DistanceField f = DistanceField::FromMask(body);
      canvas.Fill(body, Rgba(0.08f, 0.1f, 0.18f, 0.55f));
      canvas.Fill(f.Band(1.5f, 1.2f), Rgba(1, 1, 1, 0.25f));
      art.nineSlice = {40, 38, 40, 38};
      break;
    }
  }
  art.image = canvas.ToImage();
  art.pixelsPerUnit = 160.0f;
  art.pivotX = art.image.Width() * 0.5f;
  art.pivotY = art.image.Height() * 0.5f;
  return art;
}

// The enum value indexes kButtons directly without a range check, so color must be one of the
// declared enumerators.
ArtImage UiArt::Button(ButtonColor color) {
  const ButtonLook& look = kButtons[static_cast<int>(color)];
  const int w = 256, h = 128;
  Canvas canvas(w, h);
  Mask lip(w, h);
  Rasterizer::FillRoundedRect(lip, 10, 14, w - 10.0f, h - 10.0f, 36);
  Mask face(w, h);
  // The lip ends at y 118 and the face at y 106, so 12 pixels of lip stay visible under the face.
  // The face has to be painted after the lip for this to work.
  Rasterizer::FillRoundedRect(face, 10, 8, w - 10.0f, h - 22.0f, 36);
  const DistanceField lf = DistanceField::FromMask(lip);
  ArtStyle::DropShadow(canvas, lf.Offset(3), 0, 4, 3, Rgba(0, 0, 0, 0.3f));
  ArtStyle::Outline(canvas, lf, 4, Rgba::FromHex(look.outline));
  canvas.Fill(lip, Rgba::FromHex(look.lip));
  const DistanceField ff = DistanceField::FromMask(face);
  ArtStyle::FillVertical(canvas, face, Rgba::FromHex(look.top), Rgba::FromHex(look.bottom));
  ArtStyle::Bevel(canvas, face, ff, 9, 0.5f, 0.2f);
  // Glassy band across the upper half with a crisp lower edge.
  Mask sheen(w, h);
  Rasterizer::FillRoundedRect(sheen, 24, 14, w - 24.0f, 52, 18);
  // Keeps the shine from spilling over the face where the two rounded shapes differ.
  sheen.Combine(face, CoverOp::Intersect);
  // The white fades from 0.5 to 0.08 rather than to zero, and that remainder, cut off at y 52,
  // makes the crisp lower edge.
  canvas.FillLinear(sheen, Gradient(Rgba(1, 1, 1, 0.5f), Rgba(1, 1, 1, 0.08f)), {0, 14}, {0, 52});
  ArtImage art;
  art.image = canvas.ToImage();
  art.pixelsPerUnit = 160.0f;
  art.pivotX = w * 0.5f;
  art.pivotY = h * 0.5f;
  // Both vertical borders are deeper than 52, so the shine's lower edge does not fall into the
  // stretched middle. Of the 128 rows, 12 remain to stretch.
  art.nineSlice = {52, 56, 52, 60};
  return art;
}

int UiArt::BackgroundCount() { return static_cast<int>(std::size(kBackgrounds)); }

// An index outside the table gives the nearest skin, and sizes below 1 become 1. The result is
// fully opaque.
Image UiArt::Background(int index, int width, int height) {
  const BackgroundLook& look = kBackgrounds[std::clamp(index, 0, BackgroundCount() - 1)];
  const int w = std::max(1, width), h = std::max(1, height);
  // About six tiles fit across the shorter side: 1080 x 1920 gives 180 pixel tiles. The floor of
  // 16 keeps shapes drawable in small pictures, and a tile larger than the picture is simply cut
  // off.
  const int tile = std::max(16, std::min(w, h) / 6);
  const Mask pattern = PatternTile(look.pattern, tile);
  const Rgba top = Rgba::FromHex(look.top), bottom = Rgba::FromHex(look.bottom);
  const Rgba patternColor = look.pattern == 4 ? Rgba(1, 1, 0.9f) : Rgba(1, 1, 1);
  Image img(w, h);
  std::vector<uint8_t>& px = img.Pixels();
  const float cx = w * 0.5f, cy = h * 0.42f;
  // Inverse square of the distance from the glow centre to the farthest corner. The centre sits at
  // 42 % of the height, so that is a bottom corner, where the vignette reaches its full 18 %.
  const float invR2 = 1.0f / (cx * cx + std::max(cy, h - cy) * std::max(cy, h - cy));
  auto toByte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < h; ++y) {
    const float t = static_cast<float>(y) / std::max(1, h - 1);
    // Eased gradient: most of the change in the middle.
    const float e = t * t * (3 - 2 * t);
    // The base colour depends on y alone, so it is worked out once per row. A quarter of the way
    // down, t = 0.25 gives e = 0.0625 x 2.5, about 0.16, and halfway down e is exactly 0.5.
    const Rgba row = Rgba::Lerp(top, bottom, e);
    // Rows of the loose patterns (stars) drift sideways for a hand-made feel. Dots and rings are staggered inside
    // their tile already (quarter shapes in the corners), so shifting them would cut those shapes in half.
    const bool drifts = look.pattern == 3 || look.pattern == 4;
    // Odd tile rows move by half a tile. The modulo in the pixel loop wraps the shifted column, so
    // the read stays inside the pattern row.
    const int shift = drifts && (y / tile) % 2 == 1 ? tile / 2 : 0;
    const float* prow = pattern.Row(y % tile);
    const float dy2 = (y - cy) * (y - cy);
    // Pixels are four bytes each, row after row. Widening y first makes the whole product size_t,
    // so a large picture does not overflow int.
    uint8_t* q = &px[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x, q += 4) {
      const float p = prow[(x + shift) % tile] * look.patternAlpha;
      const float vignette = 1.0f - 0.18f * ((x - cx) * (x - cx) + dy2) * invR2;
      // The pattern is mixed in before the vignette, so both darken together towards the corners.
      q[0] = toByte((row.r + (patternColor.r - row.r) * p) * vignette);
      q[1] = toByte((row.g + (patternColor.g - row.g) * p) * vignette);
      q[2] = toByte((row.b + (patternColor.b - row.b) * p) * vignette);
      q[3] = 255;
    }
  }
  return img;
}

int UiArt::BoardSkinCount() { return static_cast<int>(std::size(kPlates)); }

std::string_view UiArt::BoardSkinSpriteName(int index) {
  return kPlateNames[std::clamp(index, 0, BoardSkinCount() - 1)];
}

// Paints shadow, rim, texture, plank seams, bevel, inner lines and screws, in that order. The
// index is clamped, and each side is raised to at least 64 pixels.
ArtImage UiArt::BoardSkin(int index, int width, int height) {
  const int idx = std::clamp(index, 0, BoardSkinCount() - 1);
  const PlateLook& look = kPlates[idx];
  const int w = std::max(64, width), h = std::max(64, height);
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  Canvas canvas(w, h);
  const float pad = 10.0f, radius = 40.0f;
  // The plate is a rounded rectangle, so its distance field is exact and cheap in closed form.
  const float hx = (W - 2 * pad) * 0.5f, hy = (H - 2 * pad - 4) * 0.5f;
  const PointF pc{W * 0.5f, pad + hy};
  // Signed distance to the plate's edge, negative inside. For a 192 x 192 plate hx is 86 and hy is
  // 84: the centre gives max(-46, -44) - 40 = -84, the distance to the nearest edge, and a point
  // halfway along a side gives 40 - 40 = 0.
  const DistanceField f = DistanceField::FromFunction(w, h, [&](float px, float py) {
    const float ax = std::fabs(px - pc.x) - hx + radius, ay = std::fabs(py - pc.y) - hy + radius;
    const float ox = std::max(ax, 0.0f), oy = std::max(ay, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(ax, ay), 0.0f) - radius;
  });
  const Mask plate = f.Offset(0.0f);
  ArtStyle::DropShadow(canvas, f.Offset(3), 0, 5, 4, Rgba(0, 0, 0, 0.35f));
  ArtStyle::Outline(canvas, f, 4, Rgba::FromHex(look.outline));
  const Rgba base = Rgba::FromHex(look.base);
  // The seed depends on the skin alone, so a plate keeps its grain and speckles each time it is
  // drawn.
  const Noise noise(1000u + static_cast<uint32_t>(idx));
  const float plank = W / 4.0f;
  std::vector<WoodGrain> planks;
  for (int i = 0; i < 5; ++i) planks.emplace_back(base, 77u + static_cast<uint32_t>(i));
  canvas.Shade(plate, [&](int x, int y) {
    // Texture coordinates come from pixels with a fixed scale, so a larger plate shows more
    // texture instead of a magnified one.
    const float u = x / 160.0f, v = y / 160.0f;
    switch (look.texture) {
      case 0: {  // vertical planks, each its own grain and shade
        // At W = 400 a plank is 100 wide, so x = 250 falls in plank 2. The offsets below move each
        // plank to another stretch of grain so that neighbours do not line up.
        const int pi = std::min(4, static_cast<int>(x / plank));
        Rgba c = planks[pi].At(v + pi * 3.7f, u + pi * 0.37f);
        const float k = 0.94f + 0.1f * Noise::HashFloat(5, static_cast<uint32_t>(pi));
        return Rgba(c.r * k, c.g * k, c.b * k, 1.0f).Clamped();
      }
      case 1: {  // brushed metal
        // The noise changes far faster down than across, at 60 against 0.8, which draws it out
        // into horizontal brush lines.
        const float streak = noise.Perlin(u * 0.8f, v * 60.0f) * 0.5f + noise.Perlin(u * 3.0f, v * 140.0f) * 0.3f;
        const float k = 1.0f + 0.05f * streak + 0.04f * noise.Fbm(u * 0.5f, v * 0.5f, 2);
        return Rgba(base.r * k, base.g * k, base.b * k, 1.0f).Clamped();
      }
      case 2: {  // stone: mottled with fine speckles
        const float m = noise.Fbm(u * 2.0f, v * 2.0f, 4);
        const float speck = noise.Lattice(x, y) > 0.97f ? -0.08f : 0.0f;
        const float k = 1.0f + 0.09f * m + speck;
        return Rgba(base.r * k, base.g * k, base.b * k, 1.0f).Clamped();
      }
      case 3: {  // candy: soft dots on pastel
        // Every second 40 pixel row is moved by 20, which staggers the dots. gx and gy are offsets
        // from the dot centre, and coverage falls from 1 to 0 between 5.5 and 6.5 pixels to give a
        // smooth edge.
        const float gx = std::fmod(x + (static_cast<int>(y / 40.0f) % 2) * 20.0f, 40.0f) - 20.0f;
        const float gy = std::fmod(static_cast<float>(y), 40.0f) - 20.0f;
        const float d = std::sqrt(gx * gx + gy * gy);
        const float dot = std::clamp(6.5f - d, 0.0f, 1.0f);
        return Rgba::Lerp(base, Rgba(1, 1, 1), 0.25f * dot);
      }
      case 5: {  // woven carbon: alternating diagonal threads with a satin sheen
        const float cell = 18.0f;
        const int cx = static_cast<int>(std::floor(x / cell)), cy = static_cast<int>(std::floor(y / cell));
        const float fx = std::fmod(static_cast<float>(x), cell) / cell, fy = std::fmod(static_cast<float>(y), cell) / cell;
        // Cells alternate like a chessboard, with the sheen running along y in one and along x in
        // the next. At x = 45, y = 9 the cell is (2, 0), t is 0.5, the sheen peaks at 1 and k is
        // 1.20; at the cell borders k drops to 0.78.
        const bool across = ((cx + cy) & 1) == 0;
        const float t = across ? fy : fx;
        const float sheen = 0.5f - 0.5f * std::cos(2 * kPi * t);
        const float k = 0.78f + 0.42f * sheen * (across ? 1.0f : 0.8f);
        return Rgba(base.r * k, base.g * k, base.b * k, 1.0f).Clamped();
      }
      default: {  // felt: soft fibre noise
        const float n = noise.Fbm(u * 6.0f, v * 6.0f, 3) * 0.6f + noise.Perlin(u * 30.0f, v * 30.0f) * 0.4f;
        const float k = 1.0f + 0.06f * n;
        return Rgba(base.r * k, base.g * k, base.b * k, 1.0f).Clamped();
      }
    }
  });
  // The seams sit on the same multiples of plank that chose the grain above, so both must change
  // together.
  if (look.texture == 0) {
    Mask seams(w, h);
    for (int i = 1; i < 4; ++i) Rasterizer::FillRoundedRect(seams, i * plank - 1.2f, 0, i * plank + 1.2f, H, 0);
    seams.Combine(plate, CoverOp::Intersect);
    canvas.Fill(seams, base.Darker(0.5f), 0, 0, 0.6f);
    Mask seamLight = seams.Shifted(2, 0);
    // Taking the seam out of its shifted copy leaves just a light sliver to its right, so the
    // highlight does not brighten the dark line. The plate is intersected again because the shift
    // can cross its edge.
    seamLight.Combine(seams, CoverOp::Subtract);
    seamLight.Combine(plate, CoverOp::Intersect);
    canvas.Fill(seamLight, Rgba(1, 1, 1, 0.25f));
  }
  ArtStyle::Bevel(canvas, plate, f, 16, 0.5f, 0.4f);
  // A dark and a light line two pixels apart read together as an engraved groove. They go on
  // before the screws so the heads cover them.
  canvas.Fill(f.Band(24, 1.2f), base.Darker(0.35f), 0, 0, 0.45f);
  canvas.Fill(f.Band(26, 1.0f), Rgba(1, 1, 1, 0.35f));
  // Corner screws.
  const int hs = 30;
  const Image head = ScrewArt::Head(look.texture == 1 ? Rgba::FromHex(0xD5DCE4) : Rgba::FromHex(0xC7CED6), 0, hs);
  const float inset = 30.0f;
  // The lower screws sit 4 pixels higher because the plate ends 14 pixels above the image bottom
  // but starts 10 below its top. Each screw centre is thus 20 pixels from both nearby edges.
  for (const PointF c : {PointF{inset, inset}, PointF{W - inset, inset}, PointF{inset, H - inset - 4},
                         PointF{W - inset, H - inset - 4}})
    canvas.DrawImage(head, static_cast<int>(c.x) - hs / 2, static_cast<int>(c.y) - hs / 2);
  ArtImage art;
  art.image = canvas.ToImage();
  art.pixelsPerUnit = 80.0f;
  art.pivotX = W * 0.5f;
  art.pivotY = H * 0.5f;
  // The borders contain the corner curves and the screws, which reach 45 pixels in from the sides
  // and 49 from the bottom, so stretching leaves them undistorted.
  art.nineSlice = {56, 56, 56, 60};
  return art;
}

Image UiArt::BoardSkinThumbnail(int index, int sizePx) {
  const int s = std::max(32, sizePx);
  // Screws, bevel and corners have fixed pixel sizes, so the plate is drawn at 192 or more and
  // then shrunk. At a 32 pixel thumbnail a 30 pixel screw becomes 5 pixels.
  const ArtImage plate = BoardSkin(index, std::max(192, s), std::max(192, s));
  Canvas canvas(s, s);
  canvas.DrawImage(plate.image.Resized(s, s), 0, 0);
  const int hs = s * 2 / 5;
  canvas.DrawImage(HoleArt::BackdropHole(index, hs), (s - hs) / 2, (s - hs) / 2);
  return canvas.ToImage();
}

Image UiArt::Rays(int sizePx) {
  const int s = std::max(32, sizePx);
  const float S = static_cast<float>(s);
  const PointF c{S * 0.5f, S * 0.5f};
  Canvas canvas(s, s);
  Mask rays(s, s);
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    // w is half a ray's angle: 15 degrees x 0.55 = 8.25, so each ray covers 16.5 of its 30 degree
    // share and the gaps are slightly narrower than that.
    const float a = 2 * kPi * i / kRays, w = kPi / kRays * 0.55f;
    const float r = S * 0.5f;
    Rasterizer::FillPolygon(rays, {c, c + PointF{std::cos(a - w), std::sin(a - w)} * r,
                                   c + PointF{std::cos(a + w), std::sin(a + w)} * r});
  }
  // Bright in the middle, gone at the rim.
  Gradient fade;
  fade.Add(0.0f, Rgba(1.0f, 0.95f, 0.6f, 0.95f)).Add(0.45f, Rgba(1.0f, 0.85f, 0.35f, 0.55f)).Add(1.0f, Rgba(1.0f, 0.8f, 0.3f, 0.0f));
  // The fade ends at the same radius as the rays, so their straight outer ends are already
  // transparent and do not show.
  canvas.FillRadial(rays.Blurred(S * 0.004f), fade, c, S * 0.5f);
  Mask glow(s, s);
  Rasterizer::FillCircle(glow, c, S * 0.2f);
  // Painted last so that the soft disc hides the point where the ray tips meet.
  canvas.Fill(glow.Blurred(S * 0.06f), Rgba(1.0f, 0.97f, 0.8f, 0.8f));
  return canvas.ToImage();
}

Image UiArt::BackgroundThumbnail(int index, int width, int height) {
  const int w = std::max(16, width), h = std::max(16, height);
  // Drawn three times too large and averaged down, which smooths the fine pattern. A 120 x 200
  // thumbnail starts at 360 x 600 with 60 pixel tiles, which end up 20 pixels wide.
  const Image big = Background(index, w * 3, h * 3);
  const Image small = big.Resized(w, h);
  Canvas canvas(w, h);
  Mask tile(w, h);
  Rasterizer::FillRoundedRect(tile, 2, 2, w - 2.0f, h - 2.0f, std::min(w, h) * 0.14f);
  const DistanceField f = DistanceField::FromMask(tile);
  // This dark shape reaches 2 pixels beyond the tile, into the gap left by its inset. The picture
  // then covers the middle and leaves a thin frame.
  canvas.Fill(f.Offset(2), Rgba::FromHex(0x2B3A55));
  Canvas pic = Canvas::FromImage(small);
  // The picture is rectangular, so it must be clipped before it is drawn or its corners would
  // cover the rounded frame.
  pic.ClipTo(tile);
  canvas.DrawCanvas(pic, 0, 0);
  canvas.Fill(f.Band(3, 1.0f), Rgba(1, 1, 1, 0.5f));
  return canvas.ToImage();
}

}  // namespace game
