/*
 * Draws one dealt challenge day into an image, working from back to front: backdrop, darkened
 * bands, a thin frame, holes, then nails. World positions pass through one scale and one flip of
 * the y axis, so everything lines up with the ChallengeFrame limits. The nails come from a
 * ChallengePlayModel dealt over the level's hole ids, and the same ids pick the colours through
 * ChallengePalette.
 */
#include "tools/challengegen/challenge_preview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/raster/canvas.h"
#include "engine/raster/rasterizer.h"
#include "game/art/hole_art.h"
#include "game/art/screw_art.h"
#include "tools/challengegen/challenge_frame.h"
#include "tools/challengegen/challenge_palette.h"
#include "tools/challengegen/challenge_play_model.h"

namespace challengegen {
namespace {

engine::Image Tinted(const engine::Image& src, const game::ColorWexo& c) {
  engine::Image out = src;
  auto& px = out.Pixels();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    // Clamping the factor to 0..1 keeps the product within a byte, so the cast cannot wrap.
    px[i] = static_cast<uint8_t>(std::lround(px[i] * std::clamp(c.r, 0.0f, 1.0f)));
    px[i + 1] = static_cast<uint8_t>(std::lround(px[i + 1] * std::clamp(c.g, 0.0f, 1.0f)));
    px[i + 2] = static_cast<uint8_t>(std::lround(px[i + 2] * std::clamp(c.b, 0.0f, 1.0f)));
  }
  return out;
}

}  // namespace

engine::Image ChallengePreview::Render(const game::ChallengeLevel& level, uint64_t dealSeed, int widthPx) {
  const float ppu = widthPx / (2.0f * ChallengeFrame::kHalfWidth);
  // The height uses the same pixels per unit as the width, so circles stay round.
  const int heightPx = static_cast<int>(std::lround(2.0f * ChallengeFrame::kHalfHeight * ppu));
  engine::Canvas canvas(widthPx, heightPx);
  auto toPx = [&](float x, float y) {
    // World y grows upwards and pixel y downwards, hence the minus sign; world 0, 0 lands in the
    // middle of the picture.
    return engine::PointF{widthPx * 0.5f + x * ppu, heightPx * 0.5f - y * ppu};
  };
  // Backdrop, then the bands the timer (top) and the buttons (bottom) take.
  engine::Mask all(widthPx, heightPx);
  all.Fill(1.0f);
  canvas.FillLinear(all, engine::Gradient(engine::Rgba::FromHex(0x2B3A67), engine::Rgba::FromHex(0x18213D)),
                    {0, 0}, {0, static_cast<float>(heightPx)});
  // Widened by a hole radius, because the frame limits apply to hole centres and the hole pictures
  // reach beyond them.
  const engine::PointF topLeft = toPx(ChallengeFrame::kMinX - ChallengeFrame::kHoleRadius,
                                      ChallengeFrame::kMaxY + ChallengeFrame::kHoleRadius);
  const engine::PointF bottomRight = toPx(ChallengeFrame::kMaxX + ChallengeFrame::kHoleRadius,
                                          ChallengeFrame::kMinY - ChallengeFrame::kHoleRadius);
  engine::Mask bands(widthPx, heightPx);
  engine::Rasterizer::FillRoundedRect(bands, 0, 0, static_cast<float>(widthPx), topLeft.y, 0);
  engine::Rasterizer::FillRoundedRect(bands, 0, bottomRight.y, static_cast<float>(widthPx),
                                      static_cast<float>(heightPx), 0);
  canvas.Fill(bands, engine::Rgba(0, 0, 0, 0.35f));
  engine::Mask frame(widthPx, heightPx);
  engine::Rasterizer::FillRoundedRect(frame, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, ppu * 0.4f);
  engine::Mask inner(widthPx, heightPx);
  engine::Rasterizer::FillRoundedRect(inner, topLeft.x + 2, topLeft.y + 2, bottomRight.x - 2, bottomRight.y - 2,
                                      ppu * 0.4f);
  // Cutting out a box two pixels smaller on each side leaves just a two-pixel outline.
  frame.Combine(inner, engine::CoverOp::Subtract);
  canvas.Fill(frame, engine::Rgba(1, 1, 1, 0.12f));

  // One deal, as the game makes it.
  const int n = static_cast<int>(level.holes.size());
  std::vector<int> ids;
  for (const auto& h : level.holes) ids.push_back(h.id);
  ChallengePlayModel model(ids);
  engine::Random::Stream random(dealSeed);
  if (n > 0) model.Deal(random.Range(0, n), random.NextU64());

  const int holePx = std::max(8, static_cast<int>(std::lround(2 * ChallengeFrame::kHoleRadius * ppu)));
  // Smaller than the hole, so a rim of hole colour stays visible: a 50-pixel hole gets a 41-pixel
  // nail.
  const int screwPx = std::max(8, static_cast<int>(std::lround(holePx * 0.82f)));
  const engine::Image hole = game::HoleArt::TintableHole(holePx);
  // Ids outside the level's colour list are drawn white instead of reading past its end.
  auto colourOf = [&](int id) {
    return id >= 0 && id < static_cast<int>(level.colors.size()) ? ChallengePalette::HoleColour(level.colors[id])
                                                                 : game::ColorWexo{1, 1, 1, 1};
  };
  for (int i = 0; i < n; ++i) {
    const auto p = toPx(level.holes[i].pos.x, level.holes[i].pos.y);
    canvas.DrawImage(Tinted(hole, colourOf(level.holes[i].id)), static_cast<int>(std::lround(p.x - holePx * 0.5f)),
                     static_cast<int>(std::lround(p.y - holePx * 0.5f)));
  }
  // A second pass, so that no hole picture can cover a nail drawn earlier.
  for (int i = 0; i < n; ++i) {
    const int nail = model.Nails()[i];
    if (nail < 0) continue;
    // The order matters: the nail table is keyed by hole colours, so the file colour has to be
    // converted first.
    const auto c = ChallengePalette::NailColour(colourOf(nail));
    const engine::Image head = game::ScrewArt::Head(engine::Rgba(c.r, c.g, c.b, 1), 0, screwPx);
    const auto p = toPx(level.holes[i].pos.x, level.holes[i].pos.y);
    canvas.DrawImage(head, static_cast<int>(std::lround(p.x - screwPx * 0.5f)),
                     static_cast<int>(std::lround(p.y - screwPx * 0.5f)));
  }
  return canvas.ToImage(false);
}

}  // namespace challengegen
