// Boards: every kind of the level files has its own tint, named colours look like their names, and the wood
// is deterministic, soft-edged and sized from its outline.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "game/art/art_library.h"
#include "game/art/board_outline.h"
#include "game/art/board_palette.h"

namespace {

using engine::Rgba;
using game::BoardPalette;

// The board kinds used by level files, in their table order.
const char* const kKinds[] = {
    "bar",          "wavy",          "solidcicle",     "eshaped",        "square",        "plusshaped",
    "cshaped",      "moonshaped",    "lshaped",        "shackle8",       "cicle8",        "halfcicle",
    "triangle",     "ushaped",       "variation_bar",  "wavebar",        "vboard",        "l3board",
    "l5board",      "bshape",        "moonshape2",     "ashape",         "tshape",        "l1shape",
    "l2shape",      "basic_wood_New", "Circle200_wood", "Circle400_wood", "Circle600_wood", "C_wood_new",
    "square_wood",  "lightbrown",    "L_wood_new",     "redrec",         "yellowrect4",   "beigerect",
    "darkblue",     "magenta0",      "purple0",        "sky0",           "yellow3",       "paleblue",
    "E_wood_new",   "orange0",       "ss2pink"};

TEST(BoardArtTest, EveryKindIsKnownWithATint) {
  ASSERT_EQ(std::size(kKinds), 45u);
  ASSERT_EQ(BoardPalette::Kinds().size(), 45u);
  std::set<std::tuple<int, int, int>> tints;
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    EXPECT_EQ(BoardPalette::Kinds()[i], kKinds[i]);
    EXPECT_TRUE(BoardPalette::IsKnownKind(kKinds[i])) << kKinds[i];
    const Rgba c = BoardPalette::TintForKind(kKinds[i]);
    tints.insert({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
  }
  EXPECT_GE(tints.size(), 40u) << "kinds should read as distinct pieces";
  EXPECT_FALSE(BoardPalette::IsKnownKind("Redrec")) << "kind names are case-sensitive";
}

TEST(BoardArtTest, NamedColourKindsLookLikeTheirNames) {
  struct Row {
    const char* kind;
    float hueLo, hueHi;  // degrees
    float minSat;
  };
  const Row rows[] = {
      {"redrec", 345, 375, 0.5f},   {"darkblue", 205, 235, 0.5f}, {"magenta0", 300, 335, 0.5f},
      {"purple0", 255, 290, 0.4f},  {"sky0", 190, 215, 0.5f},     {"yellow3", 35, 55, 0.6f},
      {"yellowrect4", 40, 55, 0.6f}, {"orange0", 20, 35, 0.6f},   {"paleblue", 195, 220, 0.2f},
      {"ss2pink", 320, 350, 0.3f},  {"beigerect", 25, 45, 0.1f},  {"lightbrown", 20, 40, 0.2f},
  };
  for (const Row& r : rows) {
    float h, s, v;
    BoardPalette::TintForKind(r.kind).ToHsv(h, s, v);
    if (h < r.hueLo - 1e-3f) h += 360.0f;
    EXPECT_GE(h, r.hueLo) << r.kind;
    EXPECT_LE(h, r.hueHi) << r.kind;
    EXPECT_GE(s, r.minSat) << r.kind;
  }
  float h, s, vDark, vPale;
  BoardPalette::TintForKind("darkblue").ToHsv(h, s, vDark);
  BoardPalette::TintForKind("paleblue").ToHsv(h, s, vPale);
  EXPECT_LT(vDark, vPale);
  // Unknown names fall back to colour words, then to wood.
  EXPECT_EQ(BoardPalette::TintForKind("shiny_green_plank"), *BoardPalette::ColorFromName("green"));
  EXPECT_EQ(BoardPalette::TintForKind("zzz"), BoardPalette::DefaultWood());
}

TEST(BoardArtTest, WoodIsDeterministicAndSizedFromItsOutline) {
  game::ArtLibrary lib(1);
  const auto outline = game::BoardOutline::Rectangle(2.0f, 0.5f, 0.1f);
  const game::BoardArt a = lib.Board("redrec", outline), b = lib.Board("redrec", outline);
  EXPECT_TRUE(a.wood == b.wood);
  EXPECT_TRUE(a.shadow == b.shadow);
  // The wood is exactly the outline's box, so drawn at any size its edges are the outline's; the shadow spreads
  // into a margin around it.
  EXPECT_EQ(a.wood.Width(), static_cast<int>(std::ceil(2.0f * a.pixelsPerUnit)));
  EXPECT_EQ(a.wood.Height(), static_cast<int>(std::ceil(0.5f * a.pixelsPerUnit)));
  EXPECT_GT(a.margin, 0);
  EXPECT_EQ(a.shadow.Width(), a.wood.Width() + 2 * a.margin);
  EXPECT_EQ(a.shadow.Height(), a.wood.Height() + 2 * a.margin);
  EXPECT_NEAR(a.originX, a.wood.Width() * 0.5f, 1.0f);
  EXPECT_NEAR(a.originY, a.wood.Height() * 0.5f, 1.0f);
  EXPECT_NEAR(a.shadowOriginX, a.originX + a.margin, 1e-3f);
  EXPECT_NEAR(a.shadowOriginY, a.originY + a.margin, 1e-3f);
  // The middle of every side is solid wood right up to the picture's edge.
  EXPECT_GT(a.wood.Channel(a.wood.Width() / 2, 0, 3), 200);
  EXPECT_GT(a.wood.Channel(a.wood.Width() / 2, a.wood.Height() - 1, 3), 200);
  EXPECT_GT(a.wood.Channel(0, a.wood.Height() / 2, 3), 200);
  EXPECT_GT(a.wood.Channel(a.wood.Width() - 1, a.wood.Height() / 2, 3), 200);
  // Another variant changes the grain, not the shape.
  const game::BoardArt c = lib.Board("redrec", outline, 7);
  EXPECT_FALSE(a.wood == c.wood);
  int sameAlpha = 0, total = 0;
  for (int y = 0; y < a.wood.Height(); ++y)
    for (int x = 0; x < a.wood.Width(); ++x, ++total) sameAlpha += a.wood.Channel(x, y, 3) == c.wood.Channel(x, y, 3);
  EXPECT_EQ(sameAlpha, total);
}

TEST(BoardArtTest, WoodIsTintedGrainedAndSoftEdged) {
  game::ArtLibrary lib(1);
  const auto outline = game::BoardOutline::Rectangle(2.0f, 0.6f, 0.1f);
  const game::BoardArt red = lib.Board("redrec", outline), blue = lib.Board("darkblue", outline);
  const int cx = red.wood.Width() / 2, cy = red.wood.Height() / 2;
  const Rgba r = red.wood.PixelColor(cx, cy), b = blue.wood.PixelColor(cx, cy);
  EXPECT_GT(r.r, r.b + 0.2f);
  EXPECT_GT(b.b, b.r + 0.2f);
  // Grain: the middle row is not one flat colour.
  float lo = 1, hi = 0;
  for (int x = red.wood.Width() / 4; x < red.wood.Width() * 3 / 4; ++x) {
    const float l = red.wood.PixelColor(x, cy).Luminance();
    lo = std::min(lo, l);
    hi = std::max(hi, l);
  }
  EXPECT_GT(hi - lo, 0.03f);
  // Soft edge on a round board: partly covered pixels between the transparent margin and the solid wood.
  const game::BoardArt disc = lib.Board("sky0", game::BoardOutline::Circle(0.43f));
  const int dy = disc.wood.Height() / 2 + 17;
  int partial = 0;
  for (int x = 0; x < disc.wood.Width() / 2; ++x) {
    const int a = disc.wood.Channel(x, dy, 3);
    if (a > 8 && a < 247) ++partial;
    if (a >= 247) break;
  }
  EXPECT_GE(partial, 1);
  EXPECT_EQ(red.wood.Channel(0, 0, 3), 0);
  // The shadow sits under the board, offset downwards: it shows below the wood's box more than above it.
  const int sx = red.shadow.Width() / 2;
  EXPECT_GT(red.shadow.Channel(sx, red.margin + red.wood.Height() + 2, 3), red.shadow.Channel(sx, red.margin - 2, 3));
}

}  // namespace
