/*
 * Draws short labels into a mask as stroked polylines. GlyphFor supplies a character's shape in
 * units of the text height, and Text scales it to pixels and moves a pen along the line. TextWidth
 * adds up the same widths and spacing that Text advances by, which is what keeps a label centred.
 * A change to the spacing rule must therefore be made in both.
 */
#include "game/art/glyph_art.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/raster/rasterizer.h"

namespace game {

using engine::PointF;
using engine::Rasterizer;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Gap between neighbouring glyphs as a fraction of the text height.
constexpr float kSpacing = 0.2f;

// `width` covers the centre lines of the strokes, not their thickness, so ink can reach about
// `halfStroke` beyond it.
struct Glyph {
  float width = 0.5f;
  std::vector<std::vector<PointF>> strokes;  // polylines in a box of height 1, y down
};

// Gives n + 1 points with both ends included; n must be above zero because it divides the sweep.
// As y points down, growing angles run clockwise on screen and -π/2 is the top. A sweep of 2π ends
// on its starting point, which closes rings such as the "0".
std::vector<PointF> Arc(PointF c, float rx, float ry, float a0, float a1, int n = 20) {
  std::vector<PointF> pts;
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + (a1 - a0) * i / n;
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return pts;
}

Glyph GlyphFor(char ch) {
  Glyph g;
  switch (ch) {
    case 'A':
      g.width = 0.74f;
      g.strokes = {{{0, 1}, {0.37f, 0}, {0.74f, 1}}, {{0.15f, 0.64f}, {0.59f, 0.64f}}};
      break;
    case 'D': {
      g.width = 0.66f;
      std::vector<PointF> d = {{0, 1}, {0, 0}, {0.24f, 0}};
      // The bow leaves the top bar at (0.24, 0), reaches x = 0.24 + 0.42 = 0.66, the glyph's
      // width, and returns to (0.24, 1), from where the next point closes the letter along the
      // bottom.
      for (const PointF& p : Arc({0.24f, 0.5f}, 0.42f, 0.5f, -kPi / 2, kPi / 2)) d.push_back(p);
      d.push_back({0, 1});
      g.strokes = {d};
      break;
    }
    case 'X':
      g.width = 0.7f;
      g.strokes = {{{0, 0}, {0.7f, 1}}, {{0.7f, 0}, {0, 1}}};
      break;
    case '+':
      g.width = 0.7f;
      g.strokes = {{{0.35f, 0.15f}, {0.35f, 0.85f}}, {{0, 0.5f}, {0.7f, 0.5f}}};
      break;
    case '0':
      g.width = 0.6f;
      g.strokes = {Arc({0.3f, 0.5f}, 0.3f, 0.5f, 0, 2 * kPi, 32)};
      break;
    case '1':
      g.width = 0.36f;
      g.strokes = {{{0.04f, 0.2f}, {0.3f, 0}, {0.3f, 1}}};
      break;
    case '2': {
      g.width = 0.6f;
      // The arc stops at 36° below the horizontal, near (0.54, 0.48), and the next point draws the
      // diagonal down to the left foot.
      std::vector<PointF> p = Arc({0.3f, 0.3f}, 0.3f, 0.3f, -kPi * 0.95f, kPi * 0.2f, 16);
      p.push_back({0, 1});
      p.push_back({0.62f, 1});
      g.strokes = {p};
      break;
    }
    case '3':
      g.width = 0.58f;
      g.strokes = {Arc({0.28f, 0.27f}, 0.28f, 0.27f, -kPi * 0.9f, kPi * 0.5f, 16),
                   Arc({0.28f, 0.73f}, 0.3f, 0.27f, -kPi * 0.5f, kPi * 0.9f, 16)};
      break;
    case '4':
      g.width = 0.64f;
      g.strokes = {{{0.46f, 1}, {0.46f, 0}, {0, 0.7f}, {0.64f, 0.7f}}};
      break;
    case '5': {
      g.width = 0.6f;
      std::vector<PointF> p = {{0.58f, 0}, {0.06f, 0}, {0.02f, 0.45f}};
      for (const PointF& q : Arc({0.3f, 0.68f}, 0.3f, 0.32f, -kPi * 0.75f, kPi * 0.8f, 18)) p.push_back(q);
      g.strokes = {p};
      break;
    }
    case '6':
      g.width = 0.6f;
      g.strokes = {Arc({0.3f, 0.68f}, 0.3f, 0.32f, 0, 2 * kPi, 24), {{0.02f, 0.66f}, {0.12f, 0.3f}, {0.45f, 0}}};
      break;
    case '7':
      g.width = 0.58f;
      g.strokes = {{{0, 0}, {0.58f, 0}, {0.2f, 1}}};
      break;
    case '8':
      g.width = 0.6f;
      g.strokes = {Arc({0.3f, 0.25f}, 0.25f, 0.25f, 0, 2 * kPi, 24), Arc({0.3f, 0.72f}, 0.3f, 0.28f, 0, 2 * kPi, 24)};
      break;
    case '9':
      g.width = 0.6f;
      g.strokes = {Arc({0.3f, 0.32f}, 0.3f, 0.32f, 0, 2 * kPi, 24), {{0.58f, 0.34f}, {0.48f, 0.7f}, {0.15f, 1}}};
      break;
    // Lower-case letters land here too. With no strokes nothing is drawn, and the pen still moves
    // on by (0.45 + 0.2) × height.
    default:
      g.width = 0.45f;
      break;
  }
  return g;
}

}  // namespace

float GlyphArt::TextWidth(std::string_view text, float height) {
  float w = 0.0f;
  // Spacing goes between glyphs but not after the last: "A1" is 0.74 + 0.2 + 0.36 = 1.3, so 26
  // pixels at height 20. Empty text measures 0.
  for (size_t i = 0; i < text.size(); ++i) w += GlyphFor(text[i]).width + (i + 1 < text.size() ? kSpacing : 0.0f);
  return w * height;
}

void GlyphArt::Text(engine::Mask& mask, std::string_view text, PointF centre, float height, float halfStroke) {
  float x = centre.x - TextWidth(text, height) * 0.5f;
  const float top = centre.y - height * 0.5f;
  for (char ch : text) {
    const Glyph g = GlyphFor(ch);
    for (const auto& stroke : g.strokes) {
      std::vector<PointF> pts;
      for (const PointF& p : stroke) pts.push_back({x + p.x * height, top + p.y * height});
      Rasterizer::StrokePolyline(mask, pts, halfStroke, false);
    }
    // This adds a gap after the last glyph as well, but `x` is not read again, so the centring
    // holds.
    x += (g.width + kSpacing) * height;
  }
}

}  // namespace game
