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
                           "ad_marker", "button_green", "panel", "icon_home", "icon_sound_off", "icon_lucky_wheel",
                           "icon_vip", "toggle_on", "bomb_spark", "particle_dot", "particle_sparkle"}) {
    const engine::Image& img = lib.Get(name)->image;
    SCOPED_TRACE(name);
    // A row off the middle, where round outlines cross the pixel grid at a slant.
    const int mid = img.Height() / 2 + img.Height() / 7;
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
  ArtLibrary lib(1);
  const engine::Image& img = lib.Get("button_green")->image;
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

TEST(ArtLibraryTest, MenuIconsAndSwitchLooks) {
  ArtLibrary lib(1);
  for (const char* name : {"icon_home", "icon_play", "icon_language", "icon_shop", "icon_gift", "icon_lucky_wheel",
                           "icon_no_ads", "icon_vip", "icon_sound", "icon_music", "icon_vibrate"}) {
    const ArtImage* a = lib.Get(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->image.Width(), 128) << name;
    EXPECT_EQ(a->image.Height(), 128) << name;
    // Something solid is drawn in the middle area.
    int solid = 0;
    for (int y = 32; y < 96; ++y)
      for (int x = 32; x < 96; ++x) solid += a->image.Channel(x, y, 3) > 240;
    EXPECT_GT(solid, 64 * 64 / 4) << name;
  }
  // Each switch has a distinct "off" look with the red strike.
  for (const char* name : {"icon_sound", "icon_music", "icon_vibrate"}) {
    const engine::Image& on = lib.Get(name)->image;
    const engine::Image& off = lib.Get(std::string(name) + "_off")->image;
    EXPECT_FALSE(on == off) << name;
    int red = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const engine::Rgba c = off.PixelColor(x, y);
        red += c.a > 0.9f && c.r > 0.75f && c.g < 0.45f && c.b < 0.4f;
      }
    EXPECT_GT(red, 200) << name;
  }
  // The toggle's knob sits right when on and left when off, on a green or grey track.
  const engine::Image& on = lib.Get("toggle_on")->image;
  const engine::Image& off = lib.Get("toggle_off")->image;
  ASSERT_EQ(on.Width(), 128);
  ASSERT_EQ(on.Height(), 64);
  const engine::Rgba onLeft = on.PixelColor(30, 32), offRight = off.PixelColor(98, 32);
  EXPECT_GT(onLeft.g, onLeft.r + 0.2f) << "green track";
  EXPECT_LT(std::fabs(offRight.r - offRight.b), 0.12f) << "grey track";
  EXPECT_GT(on.PixelColor(98, 32).Luminance(), 0.8f) << "white knob on the right";
  EXPECT_GT(off.PixelColor(30, 32).Luminance(), 0.8f) << "white knob on the left";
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

// Every skin's thumbnail reads as its own: no two of a kind are near copies.
TEST(ArtLibraryTest, SkinThumbnailsAreDistinctWithinEachKind) {
  ArtLibrary lib(1);
  for (const char* prefix : {"screw_thumb_", "board_skin_thumb_", "background_thumb_"}) {
    std::vector<const ArtImage*> thumbs;
    for (int i = 0;; ++i) {
      const ArtImage* a = lib.Get(prefix + std::to_string(i));
      if (!a) break;
      thumbs.push_back(a);
    }
    ASSERT_GE(thumbs.size(), 8u) << prefix;
    for (size_t i = 0; i < thumbs.size(); ++i)
      for (size_t j = i + 1; j < thumbs.size(); ++j) {
        const engine::Image& a = thumbs[i]->image;
        const engine::Image& b = thumbs[j]->image;
        ASSERT_EQ(a.Width(), b.Width());
        double diff = 0;
        for (int y = 0; y < a.Height(); y += 2)
          for (int x = 0; x < a.Width(); x += 2)
            for (int c = 0; c < 3; ++c) diff += std::abs(a.Channel(x, y, c) - b.Channel(x, y, c));
        diff /= (a.Width() / 2.0) * (a.Height() / 2.0) * 3.0;
        EXPECT_GT(diff, 6.0) << prefix << i << " and " << prefix << j << " look alike";
      }
  }
}
