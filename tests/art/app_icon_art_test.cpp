// The application icon: the asked size, a transparent margin, an opaque tile, and the board, screw and free hole
// actually painted on it (not just the backdrop).

#include <gtest/gtest.h>

#include "game/art/app_icon_art.h"

namespace {

TEST(AppIconArt, IsATileWithTheBoardScrewAndHolePaintedOnIt) {
  for (int size : {16, 64, 256}) {
    SCOPED_TRACE(size);
    const engine::Image icon = game::AppIconArt::Icon(size);
    ASSERT_EQ(icon.Width(), size);
    ASSERT_EQ(icon.Height(), size);
    EXPECT_EQ(icon.Channel(0, 0, 3), 0) << "the rounded corner leaves the image corner clear";
    EXPECT_EQ(icon.Channel(size / 2, size / 2, 3), 255) << "the tile is opaque";
  }
  const engine::Image icon = game::AppIconArt::Icon(256);
  // The backdrop is blue; the board's wood, the screw's metal and the hole's dark bore are not.
  auto blue = [&](int x, int y) {
    const engine::Rgba c = icon.PixelColor(x, y);
    return c.b > c.r + 0.15f;
  };
  int notBlue = 0;
  for (int y = 32; y < 224; y += 4)
    for (int x = 32; x < 224; x += 4) notBlue += blue(x, y) ? 0 : 1;
  EXPECT_GT(notBlue, 200) << "the board covers a good part of the tile";
  EXPECT_LT(notBlue, 2000) << "the backdrop still shows";
  EXPECT_EQ(game::AppIconArt::Icon(64), game::AppIconArt::Icon(64)) << "the same size gives the same pixels";
}

}  // namespace
