/*
 * Renders a two-hole day in memory and samples single pixels, checking the picture's size, that
 * drawing twice gives equal images, and that holes appear where the scale puts them.
 */
#include "tools/challengegen/challenge_preview.h"

#include <gtest/gtest.h>

namespace challengegen {
namespace {

TEST(ChallengePreview, DrawsAPortraitScreenWithTheHoles) {
  const std::string text =
      R"({"colors":[{ "r":0.9215687,"g":0.1215686,"b":0.1215686,"a":1},{ "r":1,"g":0.8666667,"b":0,"a":1}]}%%)"
      R"({"pos":{"x":-3,"y":0,"z":0},"id":0}||{"pos":{"x":3,"y":0,"z":0},"id":1})";
  const auto level = game::ChallengeLevelFile::Read(text);
  const engine::Image a = ChallengePreview::Render(level, 1);
  EXPECT_EQ(a.Width(), 540);
  EXPECT_EQ(a.Height(), 960);
  EXPECT_EQ(a, ChallengePreview::Render(level, 1));
  // Holes at x = ±3 land at 540/2 ± 3 × 32 px; the backdrop between them is bluish, the holes are not.
  const auto backdrop = a.PixelColor(270, 480);
  EXPECT_GT(backdrop.b, backdrop.r);
  bool warm = false;
  // The left hole's centre is at 270 - 96 = 174, so this scans x from 160 to 188; one clearly warm
  // pixel in that strip is enough.
  for (int dx = -14; dx <= 14; ++dx) {
    const auto c = a.PixelColor(270 - 96 + dx, 480);
    warm |= c.r > 0.6f && c.r > c.b + 0.2f;
  }
  EXPECT_TRUE(warm);
  game::ChallengeLevel empty;
  EXPECT_FALSE(a == ChallengePreview::Render(empty, 1));
}

}  // namespace
}  // namespace challengegen
