#include "game/art/app_icon_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/raster/canvas.h"
#include "engine/raster/distance_field.h"
#include "engine/raster/mask.h"
#include "engine/raster/rasterizer.h"
#include "game/art/art_style.h"
#include "game/art/board_outline.h"
#include "game/art/board_palette.h"
#include "game/art/hole_art.h"
#include "game/art/screw_art.h"
#include "game/art/ui_art.h"
#include "game/art/wood_art.h"

namespace game {

using engine::Canvas;
using engine::DistanceField;
using engine::Image;
using engine::Mask;
using engine::PointF;
using engine::Rasterizer;
using engine::Rgba;

namespace {

// The scene is laid out in board units, as the game's boards are: the tile shows kSpan units across.
constexpr float kSpan = 3.4f;
// The board: a long bar, tilted as if it had just swung down from its one screw.
constexpr float kBoardLength = 2.7f;
constexpr float kBoardWidth = 0.62f;
constexpr float kTiltDegrees = -24.0f;
// Where its screw sits along it (from the board's centre), and the free hole on the backdrop, in tile units
// from the tile's centre (y up).
constexpr float kPinAlong = -0.95f;
const PointF kFreeHole{0.98f, 0.92f};
// Screw head and backdrop hole pictures, units.
constexpr float kHeadSize = 0.62f;
constexpr float kHoleSize = 0.66f;

PointF Rotated(PointF p, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

Image AppIconArt::Icon(int sizePx) {
  const int s = std::max(16, sizePx);
  const float S = static_cast<float>(s);
  const float ppu = S / kSpan;
  // Tile-unit point (origin at the centre, y up) → pixel.
  auto px = [&](PointF u) { return PointF{S * 0.5f + u.x * ppu, S * 0.5f - u.y * ppu}; };
  Canvas canvas(s, s);

  // The tile: the first backdrop of the game inside a rounded square with its own shadow and bevel.
  const float margin = S * 0.045f;
  Mask tile(s, s);
  Rasterizer::FillRoundedRect(tile, margin, margin * 0.8f, S - margin, S - margin * 1.2f, S * 0.2f);
  ArtStyle::DropShadow(canvas, tile, 0, S * 0.012f, S * 0.014f, Rgba(0, 0, 0, 0.45f));
  Canvas backdrop = Canvas::FromImage(UiArt::Background(0, s, s));
  backdrop.ClipTo(tile);
  canvas.DrawCanvas(backdrop, 0, 0);
  ArtStyle::Bevel(canvas, tile, DistanceField::FromMask(tile), S * 0.03f, 0.35f, 0.3f);

  // The free hole, where the screw will go next.
  const int hole = std::max(6, static_cast<int>(kHoleSize * ppu));
  const PointF freeAt = px(kFreeHole);
  canvas.DrawImage(HoleArt::BackdropHole(0, hole), static_cast<int>(std::lround(freeAt.x - hole * 0.5f)),
                   static_cast<int>(std::lround(freeAt.y - hole * 0.5f)));

  // The board, drawn at the icon's own resolution so its bevel and grain keep the game's proportions.
  BoardOutline bar = BoardOutline::Rectangle(kBoardLength, kBoardWidth);
  for (PointF& p : bar.polygons.front()) p = Rotated(p, kTiltDegrees);
  WoodArt::Style style;
  style.pixelsPerUnit = ppu;
  style.cornerRadius = 0.12f;
  const BoardArt board = WoodArt::Render(bar, BoardPalette::TintForKind("bar"), 7, style);
  // The board's centre sits so that its pin lands left of and above the tile's centre.
  const PointF pinAlong = Rotated({kPinAlong, 0}, kTiltDegrees);
  const PointF centre{0.12f, -0.18f};
  const PointF boardAt = px(centre);
  const int bx = static_cast<int>(std::lround(boardAt.x - board.originX));
  const int by = static_cast<int>(std::lround(boardAt.y - board.originY));
  Canvas clipped(s, s);
  clipped.DrawImage(board.shadow, bx, by);
  clipped.DrawImage(board.wood, bx, by);
  clipped.ClipTo(tile);
  canvas.DrawCanvas(clipped, 0, 0);

  // The hole cut into the board at its pin, and the screw that holds it there.
  const PointF pinAt = px(centre + pinAlong);
  const int rim = std::max(6, static_cast<int>(kHoleSize * 0.95f * ppu));
  canvas.DrawImage(HoleArt::BoardHole(rim), static_cast<int>(std::lround(pinAt.x - rim * 0.5f)),
                   static_cast<int>(std::lround(pinAt.y - rim * 0.5f)));
  const int head = std::max(6, static_cast<int>(kHeadSize * ppu));
  canvas.DrawImage(ScrewArt::SkinHead(0, head), static_cast<int>(std::lround(pinAt.x - head * 0.5f)),
                   static_cast<int>(std::lround(pinAt.y - head * 0.5f)));
  return canvas.ToImage();
}

}  // namespace game
