/*
 * Checks canvas painting and image conversion on tiny pixel grids whose results can be worked out
 * by hand. A mask supplies coverage, a fill blends a colour or gradient through it, and the result
 * is read as floats from the canvas or as 0 to 255 channels from an image. The last test uses
 * images alone, for resizing and cropping.
 */
#include "engine/raster/canvas.h"

#include <gtest/gtest.h>

#include "engine/raster/rasterizer.h"

namespace engine {
namespace {

TEST(CanvasTest, SourceOverWithStraightAlphaOutput) {
  Canvas c(4, 1);
  Mask all(4, 1);
  all.Fill(1.0f);
  c.Fill(all, Rgba(0, 0, 1, 1));
  Mask left(4, 1);
  left.Set(0, 0, 1.0f);
  left.Set(1, 0, 0.5f);
  // Coverage multiplies the colour's alpha: pixel 0 gets 1 × 0.5, so 127.5 rounds to 128, and
  // pixel 1 gets 0.5 × 0.5, so 63.75 rounds to 64.
  c.Fill(left, Rgba(1, 0, 0, 0.5f));
  const Image img = c.ToImage();
  EXPECT_EQ(img.Channel(0, 0, 0), 128);  // 0.5 red over blue
  EXPECT_EQ(img.Channel(0, 0, 2), 128);
  EXPECT_EQ(img.Channel(0, 0, 3), 255);
  EXPECT_EQ(img.Channel(1, 0, 0), 64);  // quarter red
  EXPECT_EQ(img.Channel(3, 0, 2), 255);

  Canvas t(2, 1);
  Mask one(2, 1);
  one.Set(0, 0, 1.0f);
  t.Fill(one, Rgba(1, 0.5f, 0, 0.5f));
  const Image ti = t.ToImage();
  // Straight alpha: colour is not darkened by coverage.
  EXPECT_EQ(ti.Channel(0, 0, 0), 255);
  EXPECT_EQ(ti.Channel(0, 0, 1), 128);
  EXPECT_EQ(ti.Channel(0, 0, 3), 128);
  // The transparent neighbour takes the colour but stays transparent.
  EXPECT_EQ(ti.Channel(1, 0, 3), 0);
  EXPECT_EQ(ti.Channel(1, 0, 0), 255);
}

TEST(CanvasTest, GradientsInterpolate) {
  const Gradient g(Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1));
  EXPECT_NEAR(g.Sample(0.25f).r, 0.25f, 1e-5f);
  EXPECT_EQ(g.Sample(-1.0f), Rgba(0, 0, 0, 1));
  Gradient fade(Rgba(1, 0, 0, 1), Rgba(0, 0, 1, 0));
  // Premultiplied: halfway to transparent keeps the red hue.
  EXPECT_NEAR(fade.Sample(0.5f).r, 1.0f, 1e-5f);
  EXPECT_NEAR(fade.Sample(0.5f).a, 0.5f, 1e-5f);

  Canvas c(10, 1);
  Mask m(10, 1);
  m.Fill(1.0f);
  c.FillLinear(m, g, {0, 0}, {10, 0});
  EXPECT_LT(c.At(1, 0).r, c.At(8, 0).r);
  // Colour is taken at the pixel centre, so pixel 5 samples 5.5 / 10 = 0.55.
  EXPECT_NEAR(c.At(5, 0).r, 0.55f, 1e-4f);
}

TEST(CanvasTest, ClipEraseAndComposite) {
  Canvas c(10, 10);
  c.Clear(Rgba(0, 1, 0, 1));
  Mask hole(10, 10);
  Rasterizer::FillCircle(hole, {5, 5}, 2);
  c.Erase(hole);
  EXPECT_FLOAT_EQ(c.At(5, 5).a, 0.0f);
  EXPECT_FLOAT_EQ(c.At(0, 0).a, 1.0f);

  Canvas big(20, 20);
  big.DrawCanvas(c, 5, 5, 0.5f);
  // Pixel (0, 0) of the source lands here, its alpha of 1 scaled by the opacity of 0.5.
  EXPECT_NEAR(big.At(5, 5).a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(big.At(0, 0).a, 0.0f);
  Image img = c.ToImage();
  Canvas again(10, 10);
  again.DrawImage(img, 0, 0);
  EXPECT_NEAR(again.At(0, 0).g, 1.0f, 1e-5f);
}

TEST(ImageTest, ResizeAveragesAndCropClips) {
  Image img(4, 4);
  img.Fill(Rgba(1, 1, 1, 1));
  img.SetPixel(0, 0, Rgba(0, 0, 0, 0));
  const Image half = img.Resized(2, 2);
  EXPECT_EQ(half.Channel(0, 0, 3), 191);  // three of four pixels opaque
  EXPECT_EQ(half.Channel(0, 0, 0), 255);  // transparent pixel does not darken
  EXPECT_EQ(half.Channel(1, 1, 3), 255);
  // The crop runs two pixels past the image on both axes: (1, 1) reads source (3, 3), while (3, 3)
  // would be source (5, 5) and comes out transparent.
  const Image crop = img.Cropped(2, 2, 4, 4);
  EXPECT_EQ(crop.Width(), 4);
  EXPECT_EQ(crop.Channel(1, 1, 3), 255);
  EXPECT_EQ(crop.Channel(3, 3, 3), 0);
}

}  // namespace
}  // namespace engine
