// The generated pictures: same seed same pixels, sizes and pivots the renderer relies on, soft (anti-aliased)
// edges, transparent margins, see-through board holes and nine-slice borders inside their pictures.

#include "game/art/art_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/hole_art.h"
#include "game/art/screw_art.h"

namespace {

using game::ArtImage;
using game::ArtLibrary;

TEST(ArtLibraryTest, SameSeedGivesIdenticalPixels) {
  ArtLibrary a(1), b(1);
  for (const char* name : {"screw_head_0", "hole_0", "board_hole", "lock", "icon_coin", "button_green"}) {
    const ArtImage x = a.Generate(name), y = b.Generate(name);
    ASSERT_FALSE(x.image.Empty()) << name;
    EXPECT_TRUE(x.image == y.image) << name;
    EXPECT_TRUE(a.Get(name)->image == x.image) << "cached copy equals a fresh one";
  }
}

TEST(ArtLibraryTest, CacheHandsOutOneCopyAndAliasesShareIt) {
  ArtLibrary lib(1);
  const ArtImage* first = lib.Get("screw_head_0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(lib.Get("screw_head_0"), first);
  EXPECT_EQ(lib.Get("s0_color_01"), first) << "the skin sprite name is an alias";
  EXPECT_EQ(lib.Get("hole"), lib.Get("hole_0"));
  EXPECT_EQ(lib.CachedCount(), 2u);
  EXPECT_EQ(lib.Get("no_such_picture"), nullptr);
  EXPECT_TRUE(lib.Generate("no_such_picture").image.Empty());
  EXPECT_FALSE(lib.Has("no_such_picture"));
}

TEST(ArtLibraryTest, SizesAndPivotsOfWorldSprites) {
  struct Row {
    const char* name;
    int w, h;
  };
  const Row rows[] = {{"screw_head_0", 96, 96}, {"hole_0", 112, 112}, {"board_hole", 96, 96}, {"lock", 112, 112},
                      {"key", 112, 112},        {"bomb_move", 128, 128}, {"ad_marker", 96, 96}, {"icon_coin", 128, 128},
                      {"icon_ticket_magic", 128, 128}, {"icon_hammer", 128, 128}, {"background_0", 540, 960}};
  ArtLibrary lib(1);
  for (const Row& r : rows) {
    const ArtImage* a = lib.Get(r.name);
    ASSERT_NE(a, nullptr) << r.name;
    EXPECT_EQ(a->image.Width(), r.w) << r.name;
    EXPECT_EQ(a->image.Height(), r.h) << r.name;
    EXPECT_FLOAT_EQ(a->pivotX, r.w * 0.5f) << r.name;
    EXPECT_FLOAT_EQ(a->pivotY, r.h * 0.5f) << r.name;
  }
  EXPECT_FLOAT_EQ(lib.Get("screw_head_0")->pixelsPerUnit, ArtLibrary::kPixelsPerUnit);
  // A screw head is about half a world unit across, a backdrop socket a little larger.
  EXPECT_NEAR(lib.Get("screw_head_0")->WorldWidth(), 0.6f, 0.01f);
  EXPECT_GT(lib.Get("hole_0")->WorldWidth(), lib.Get("screw_head_0")->WorldWidth());
}

// Alpha along the middle row, left edge inwards: soft edges have partly covered pixels between empty and full.
int SoftEdgePixels(const engine::Image& img, int row) {
  int partial = 0;
  for (int x = 0; x < img.Width() / 2; ++x) {
    const int a = img.Channel(x, row, 3);
    if (a > 8 && a < 247) ++partial;
    if (a >= 247) break;
  }
  return partial;
}

TEST(ArtLibraryTest, EdgesAreAntiAliasedAndMarginsTransparent) {
  ArtLibrary lib(1);
  for (const char* name : {"screw_head_0", "screw_head_3", "hole_0", "lock", "icon_coin", "icon_undo", "bomb_move",
                           "ad_marker", "button_green", "panel"}) {
    const engine::Image& img = lib.Get(name)->image;
    SCOPED_TRACE(name);
    const int mid = img.Height() / 2;
    EXPECT_GE(SoftEdgePixels(img, mid), 1);
    // No hard step anywhere in the row: neighbouring alphas never jump from empty to full.
    for (int x = 1; x < img.Width(); ++x) {
      const int a0 = img.Channel(x - 1, mid, 3), a1 = img.Channel(x, mid, 3);
      EXPECT_FALSE((a0 < 8 && a1 > 247) || (a0 > 247 && a1 < 8)) << "x " << x;
    }
    // Corners carry no paint (room for shadows, no square frame).
    EXPECT_LT(img.Channel(0, 0, 3), 8);
    EXPECT_LT(img.Channel(img.Width() - 1, img.Height() - 1, 3), 30);
  }
}

TEST(ArtLibraryTest, TransparentPixelsCarryNeighbourColourAgainstFringes) {
  // Bilinear filtering mixes transparent neighbours in, so they carry the colour of the paint next to them.
  const engine::Image& img = ArtLibrary(1).Get("button_green")->image;
  const int mid = img.Height() / 2;
  int x = 0;
  while (x < img.Width() && img.Channel(x, mid, 3) == 0) ++x;
  ASSERT_GT(x, 0);
  ASSERT_LT(x, img.Width());
  const engine::Rgba outside = img.PixelColor(x - 1, mid), inside = img.PixelColor(x, mid);
  EXPECT_EQ(outside.a, 0.0f);
  EXPECT_NEAR(outside.r, inside.r, 0.02f);
  EXPECT_NEAR(outside.g, inside.g, 0.02f);
  EXPECT_NEAR(outside.b, inside.b, 0.02f);
}

TEST(ArtLibraryTest, BoardHoleIsSeeThroughWithARim) {
  const int s = 96;
  const engine::Image hole = game::HoleArt::BoardHole(s);
  const engine::Image mask = game::HoleArt::BoardHoleMask(s);
  EXPECT_LT(hole.Channel(s / 2, s / 2, 3), 8) << "centre shows what lies behind";
  const int rimX = s / 2 + static_cast<int>(s * game::HoleArt::InnerRadiusFraction()) + 3;
  // The rim darkens whatever board it sits on (translucent black wall), so it works on every tint.
  EXPECT_GT(hole.Channel(rimX, s / 2, 3), 150) << "rim covers the wood";
  EXPECT_LT(hole.PixelColor(rimX, s / 2).Luminance(), 0.2f);
  EXPECT_EQ(mask.Channel(s / 2, s / 2, 3), 255);
  EXPECT_EQ(mask.Channel(2, 2, 3), 0);
  // The backdrop socket is dark in the middle and lighter on its rim.
  const engine::Image socket = game::HoleArt::BackdropHole(0, 112);
  EXPECT_LT(socket.PixelColor(56, 56).Luminance(), socket.PixelColor(56 + 47, 56).Luminance());
}

TEST(ArtLibraryTest, ScrewHeadsWearTheirSkinColour) {
  for (int i = 0; i < game::ScrewArt::SkinCount(); ++i) {
    const engine::Image head = game::ScrewArt::SkinHead(i, 96);
    const engine::Rgba skin = game::ScrewArt::SkinAt(i).head;
    // Average colour of a ring between the slot and the rim.
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) {
        const float dx = x - 48.0f, dy = y - 46.0f, d = std::sqrt(dx * dx + dy * dy);
        if (d < 24 || d > 32 || head.Channel(x, y, 3) < 250) continue;
        const engine::Rgba c = head.PixelColor(x, y);
        r += c.r; g += c.g; b += c.b;
        ++n;
      }
    ASSERT_GT(n, 50) << i;
    float h0, s0, v0, h1, s1, v1;
    engine::Rgba(r / n, g / n, b / n).ToHsv(h0, s0, v0);
    skin.ToHsv(h1, s1, v1);
    if (s1 > 0.3f) {
      const float dh = std::fabs(h0 - h1);
      EXPECT_LT(std::min(dh, 360.0f - dh), 25.0f) << game::ScrewArt::SkinAt(i).spriteName;
    }
    EXPECT_NEAR(v0, v1, 0.3f) << game::ScrewArt::SkinAt(i).spriteName;
  }
}

TEST(ArtLibraryTest, NineSliceBordersFitTheirPictures) {
  ArtLibrary lib(1);
  for (const char* name : {"panel", "panel_header", "panel_inner", "panel_dark", "button_green", "button_grey",
                           "board_skin_0"}) {
    const ArtImage* a = lib.Get(name);
    ASSERT_NE(a, nullptr) << name;
    const auto& b = a->nineSlice;
    EXPECT_TRUE(b.Any()) << name;
    EXPECT_LT(b.left + b.right, a->image.Width()) << name;
    EXPECT_LT(b.top + b.bottom, a->image.Height()) << name;
  }
}

}  // namespace
