/*
 * Composes a still picture of a level from the library's art, without running the game. Everything
 * goes onto one canvas from back to front, so the order of the draw calls is the stacking order:
 * backdrop, board skin, holes, boards with their screws, then the lifted screw, markers and HUD.
 * Positions are in world units with the origin at the centre of the window and y pointing up;
 * ToScreen converts them, and Place uses it for single sprites while boards are positioned by
 * their own art origins.
 */
#include "tools/artdump/scene_mock.h"

#include <cmath>
#include <vector>

#include "engine/raster/canvas.h"
#include "engine/raster/rasterizer.h"
#include "game/art/hole_art.h"

namespace artdump {

using engine::Canvas;
using engine::Image;
using engine::PointF;

namespace {

constexpr float kPxPerUnit = 80.0f;  // 960 px window showing 12 units
// At 80 pixels per unit the width shows 6.75 units, so x is visible from -3.375 to 3.375 and y
// from -6 to 6.
constexpr int kW = 540, kH = 960;

// World y points up and screen y down, hence the minus: (0, 5.4) lands at pixel (270, 48), near
// the top.
PointF ToScreen(PointF world) { return {kW * 0.5f + world.x * kPxPerUnit, kH * 0.5f - world.y * kPxPerUnit}; }

// Draws `img` with its pivot at `world`, `worldSize` units wide (aspect kept).
void Place(Canvas& c, const Image& img, PointF world, float worldWidth, float pivotFx = 0.5f, float pivotFy = 0.5f) {
  // Only the width is given; the height follows from the image's proportions. Both are at least 1
  // pixel, so a tiny sprite still has a valid size.
  const int w = std::max(1, static_cast<int>(std::lround(worldWidth * kPxPerUnit)));
  const int h = std::max(1, static_cast<int>(std::lround(worldWidth * kPxPerUnit * img.Height() / img.Width())));
  const Image scaled = img.Resized(w, h);
  const PointF p = ToScreen(world);
  c.DrawImage(scaled, static_cast<int>(std::lround(p.x - w * pivotFx)), static_cast<int>(std::lround(p.y - h * pivotFy)));
}

// `pins` and `pinned` run in parallel: Render reads `pinned[i]` for each pin, so both need the
// same length.
struct MockBoard {
  const char* kind;
  game::BoardOutline outline;
  PointF pos;
  std::vector<PointF> pins;  // board-local
  std::vector<bool> pinned;
};

}  // namespace

Image SceneMock::Render(game::ArtLibrary& lib) {
  Canvas c(kW, kH);
  c.DrawImage(lib.Get("background_0")->image.Resized(kW, kH), 0, 0);
  Place(c, lib.Get("board_skin_0")->image, {0, 0.3f}, 6.2f);

  const float holeSize = 0.55f, boardHoleSize = 0.62f, headSize = 0.56f;
  std::vector<PointF> holes;
  // Filled row by row from the top left, so the index is gy * 4 + gx. The code below relies on
  // this: holes[3] is the top right at (1.95, 3.3), holes[20] the bottom left and holes[23] the
  // bottom right at (1.95, -2.7).
  for (int gy = 0; gy < 6; ++gy)
    for (int gx = 0; gx < 4; ++gx) holes.push_back({-1.95f + gx * 1.3f, 3.3f - gy * 1.2f});
  for (const PointF& h : holes) Place(c, lib.Get("hole_0")->image, h, holeSize);

  // Pins are offsets from the board's position. The bar at (-0.65, 3.3) with pins at -1.3 and 1.3
  // therefore lies over holes[0] and holes[2].
  std::vector<MockBoard> boards = {
      {"bar", game::BoardOutline::Rectangle(3.2f, 0.6f, 0.3f), {-0.65f, 3.3f}, {{-1.3f, 0}, {1.3f, 0}}, {true, false}},
      {"redrec", game::BoardOutline::Rectangle(1.9f, 1.0f, 0.12f), {0.65f, 1.5f}, {{-0.65f, 0.6f - 0.8f}, {0.65f, 0.6f - 0.8f}}, {true, true}},
      {"lshaped", game::BoardOutline::FromPolygon({{-0.3f, -0.3f}, {1.6f, -0.3f}, {1.6f, 0.3f}, {0.3f, 0.3f}, {0.3f, 1.5f}, {-0.3f, 1.5f}}),
       {-1.95f, -0.3f}, {{0, 0}, {1.3f, 0}, {0, 1.2f}}, {true, false, true}},
      {"Circle400_wood", game::BoardOutline::Circle(0.9f), {0.65f, -1.5f}, {{0, 0}}, {true}},
      {"cicle8", game::BoardOutline::Ring(0.8f, 0.35f), {1.95f, 0.3f}, {{0, 0.6f}}, {true}},
  };
  for (const MockBoard& b : boards) {
    const game::BoardArt art = lib.Board(b.kind, b.outline);
    // Converts from the art's own pixel density to the 80 pixels per unit used here; art made at
    // 160 is halved.
    const float scale = kPxPerUnit / art.pixelsPerUnit;
    const int w = static_cast<int>(std::lround(art.wood.Width() * scale)), h = static_cast<int>(std::lround(art.wood.Height() * scale));
    const PointF p = ToScreen(b.pos);
    // The art origin is the pixel that belongs on the board's position, so the top-left corner
    // lies that far, scaled, before it. The shadow has an origin of its own.
    const int x = static_cast<int>(std::lround(p.x - art.originX * scale)), y = static_cast<int>(std::lround(p.y - art.originY * scale));
    const int sw = static_cast<int>(std::lround(art.shadow.Width() * scale)), sh = static_cast<int>(std::lround(art.shadow.Height() * scale));
    c.DrawImage(art.shadow.Resized(sw, sh), static_cast<int>(std::lround(p.x - art.shadowOriginX * scale)),
                static_cast<int>(std::lround(p.y - art.shadowOriginY * scale)));
    // Open board holes show what lies behind: cut the wood with the mask where no screw stands.
    Canvas wood = Canvas::FromImage(art.wood.Resized(w, h));
    // The mask has the size of the wood and its own pixel coordinates, which is why the screen
    // position of the wood is subtracted from each hole centre below.
    engine::Mask cut(w, h);
    for (size_t i = 0; i < b.pins.size(); ++i) {
      if (b.pinned[i]) continue;
      const PointF q = ToScreen(b.pos + b.pins[i]);
      // The radius derives from the same `boardHoleSize` that draws the hole picture afterwards,
      // so cut and picture keep matching if the size changes.
      engine::Rasterizer::FillCircle(cut, {q.x - x, q.y - y}, boardHoleSize * kPxPerUnit * game::HoleArt::InnerRadiusFraction());
    }
    wood.Erase(cut);
    c.DrawCanvas(wood, x, y);
    for (size_t i = 0; i < b.pins.size(); ++i) Place(c, lib.Get("board_hole")->image, b.pos + b.pins[i], boardHoleSize);
    // A second pass over the pins, so no hole picture is painted over a screw head. Even pins get
    // head 0, odd ones head 3.
    for (size_t i = 0; i < b.pins.size(); ++i)
      if (b.pinned[i]) Place(c, lib.Get("screw_head_" + std::to_string(i % 2 == 0 ? 0 : 3))->image, b.pos + b.pins[i], headSize);
  }
  // A lifted screw: foot in the hole, head raised, glow ring around it.
  const PointF lifted = holes[23];
  // The pivot near the bottom edge (0.985 of the height) stands the foot in the hole, and the
  // picture extends upwards from there. The head is drawn later, 0.45 units or 36 pixels higher.
  Place(c, lib.Get("screw_foot")->image, lifted, 0.2f, 0.5f, 0.985f);
  Place(c, lib.Get("screw_outline_0")->image, lifted + PointF{0, 0.45f}, headSize * 1.1f);
  Place(c, lib.Get("screw_head_1")->image, lifted + PointF{0, 0.45f}, headSize * 1.1f);
  // Lock on a hole, key and bombs, an ad-locked hole.
  Place(c, lib.Get("lock")->image, holes[3], 0.6f);
  Place(c, lib.Get("key")->image, {-1.3f, -3.0f}, 0.6f);
  Place(c, lib.Get("bomb_move")->image, {2.0f, -2.4f}, 0.8f);
  Place(c, lib.Get("ad_marker")->image, holes[20] + PointF{0.1f, 0.1f}, 0.5f);
  // HUD strip.
  Place(c, lib.Get("icon_settings")->image, {-2.9f, 5.4f}, 0.75f);
  Place(c, lib.Get("icon_clock")->image, {0, 5.4f}, 0.75f);
  Place(c, lib.Get("icon_coin")->image, {2.2f, 5.4f}, 0.6f);
  const char* boosters[] = {"icon_undo", "icon_hammer", "icon_screw_pull", "icon_replay"};
  // Four slots 1.6 units apart, from x -2.4 to 2.4 and so centred. The second shows the disabled
  // button; each icon sits 4 pixels above the middle of its button.
  for (int i = 0; i < 4; ++i) {
    const PointF p{-2.4f + i * 1.6f, -4.9f};
    Place(c, lib.Get(i == 1 ? "booster_button_disabled" : "booster_button")->image, p, 1.2f);
    Place(c, lib.Get(boosters[i])->image, p + PointF{0, 0.05f}, 0.85f);
  }
  return c.ToImage();
}

}  // namespace artdump
