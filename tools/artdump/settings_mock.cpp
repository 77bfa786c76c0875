/*
 * Paints a static popup scene onto one 540 × 960 canvas and returns it as an image. Painting runs
 * back to front, so a later call covers what earlier ones left: background, dim layer, panel,
 * header, title, rows, buttons, then the counters on top. Frames go through the nine-slice helper,
 * which keeps their corners undistorted, while icons and switches are scaled whole around a centre
 * point. Art comes from the library by name, and each result is dereferenced at once, so the names
 * used must exist there.
 */
#include "tools/artdump/settings_mock.h"

#include <algorithm>
#include <cmath>

#include "engine/raster/canvas.h"
#include "engine/raster/mask.h"
#include "game/art/glyph_art.h"

namespace artdump {

using engine::Canvas;
using engine::Image;

namespace {

constexpr int kW = 540, kH = 960;

// Draws a nine-slice picture stretched to w × h with its top-left at (x, y); corners keep their size, or shrink
// together when the size is smaller than the corners.
void NineSlice(Canvas& c, const game::ArtImage& art, int x, int y, int w, int h) {
  const Image& img = art.image;
  const auto& b = art.nineSlice;
  // With left and right borders of 40 and w = 60, k is 60/81, each corner becomes 30 wide and
  // nothing is left for the middle column.
  const float k = std::min({1.0f, static_cast<float>(w) / std::max(1, b.left + b.right + 1),
                            static_cast<float>(h) / std::max(1, b.top + b.bottom + 1)});
  auto sc = [k](int v) { return static_cast<int>(std::lround(v * k)); };
  const int cols[4] = {0, b.left, img.Width() - b.right, img.Width()};
  const int rows[4] = {0, b.top, img.Height() - b.bottom, img.Height()};
  const int dcols[4] = {0, sc(b.left), w - sc(b.right), w};
  const int drows[4] = {0, sc(b.top), h - sc(b.bottom), h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const int sw = cols[i + 1] - cols[i], sh = rows[j + 1] - rows[j];
      const int dw = dcols[i + 1] - dcols[i], dh = drows[j + 1] - drows[j];
      // Cells vanish when a border is zero or the corners use up the whole size.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      c.DrawImage(img.Cropped(cols[i], rows[j], sw, sh).Resized(dw, dh), x + dcols[i], y + drows[j]);
    }
}

void Centre(Canvas& c, const Image& img, int cx, int cy, int w) {
  // Height follows the picture's proportions: 200 × 100 at w = 64 gives 32. The minimum of 1 keeps
  // very flat pictures drawable.
  const int h = std::max(1, w * img.Height() / img.Width());
  c.DrawImage(img.Resized(w, h), cx - w / 2, cy - h / 2);
}

}  // namespace

Image SettingsMock::Render(game::ArtLibrary& lib) {
  Canvas c(kW, kH);
  c.DrawImage(lib.Get("background_2")->image.Resized(kW, kH), 0, 0);
  // Dim layer behind the popup.
  engine::Mask all(kW, kH);
  all.Fill(1.0f);
  c.Fill(all, engine::Rgba(0, 0, 0, 0.45f));

  const int px = 50, py = 240, pw = 440, ph = 520;
  NineSlice(c, *lib.Get("panel"), px, py, pw, ph);
  NineSlice(c, *lib.Get("panel_header"), px + 40, py - 40, pw - 80, 96);
  engine::Mask title(kW, kH);
  game::GlyphArt::Text(title, "DAX", {kW * 0.5f, py + 6.0f}, 34, 3.2f);
  c.Fill(title, engine::Rgba(1, 1, 1, 1));
  Centre(c, lib.Get("icon_close")->image, px + pw - 18, py + 12, 64);

  const char* rows[3][2] = {{"icon_sound", "toggle_on"}, {"icon_music_off", "toggle_off"}, {"icon_vibrate", "toggle_on"}};
  for (int i = 0; i < 3; ++i) {
    // Row centres fall at y = 350, 450 and 550; plates 80 tall leave gaps of 20.
    const int ry = py + 110 + i * 100;
    NineSlice(c, *lib.Get("panel_inner"), px + 30, ry - 40, pw - 60, 80);
    Centre(c, lib.Get(rows[i][0])->image, px + 90, ry, 72);
    Centre(c, lib.Get(rows[i][1])->image, px + pw - 110, ry, 112);
  }
  NineSlice(c, *lib.Get("button_blue"), px + 40, py + ph - 130, 170, 84);
  Centre(c, lib.Get("icon_language")->image, px + 125, py + ph - 92, 56);
  NineSlice(c, *lib.Get("button_green"), px + pw - 210, py + ph - 130, 170, 84);
  Centre(c, lib.Get("icon_home")->image, px + pw - 125, py + ph - 92, 56);

  // A coin counter plate on top, as on the home screen.
  NineSlice(c, *lib.Get("panel_dark"), 300, 40, 210, 64);
  Centre(c, lib.Get("icon_coin")->image, 320, 72, 72);
  NineSlice(c, *lib.Get("panel_dark"), 30, 40, 210, 64);
  Centre(c, lib.Get("icon_ticket_magic")->image, 52, 72, 72);
  Centre(c, lib.Get("icon_vip")->image, 270, 170, 80);
  return c.ToImage();
}

}  // namespace artdump
