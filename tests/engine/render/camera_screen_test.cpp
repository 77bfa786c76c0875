/*
 * Checks the conversions between world, screen and viewport points, then that drawn pixels and a
 * saved screenshot agree with what was placed in the scene. Points are converted and converted
 * back, and a rendered frame is probed at the converted position. Screen y points up from the
 * bottom, while window y counts down from the top.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/screen.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;
using rendertest::Near;

namespace {

class CameraScreenTest : public rendertest::RenderTest {};

TEST_F(CameraScreenTest, ScreenWorldRoundTripAndDepth) {
  camera->transform()->SetPosition({1.5f, -2.0f, -10});
  camera->orthographicSize = 6.0f;
  // The orthographic size is half the visible height, so 960 pixels cover 12 units: 80 pixels per
  // unit.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 960.0f / 12.0f);
  const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 0}, {-3.2f, 4.4f, 0}, {4.9f, -7.9f, 0}, {0.01f, 0.02f, 0}};
  for (Vector3 w : points) {
    Vector3 s = camera->WorldToScreenPoint(w);
    // Screen z is the distance in front of the camera, 0 − (−10) = 10; the way back needs it to
    // restore the world z.
    EXPECT_FLOAT_EQ(s.z, 10.0f);
    Vector3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, w.x, 1e-4f);
    EXPECT_NEAR(back.y, w.y, 1e-4f);
    EXPECT_NEAR(back.z, 0.0f, 1e-4f);
  }
  // The camera's position is the screen centre; a tap at any depth lands on the same x, y.
  Vector3 c = camera->WorldToScreenPoint({1.5f, -2.0f, 0});
  EXPECT_FLOAT_EQ(c.x, 270.0f);
  EXPECT_FLOAT_EQ(c.y, 480.0f);
  Vector3 deep = camera->ScreenToWorldPoint({100, 200, 13});
  Vector3 flat = camera->ScreenToWorldPoint({100, 200, 0});
  EXPECT_FLOAT_EQ(deep.x, flat.x);
  EXPECT_FLOAT_EQ(deep.y, flat.y);
  EXPECT_FLOAT_EQ(deep.z, 3.0f);
  // Viewport corners.
  Vector3 v = camera->ViewportToWorldPoint({1, 1, 0});
  // Half the width is the half height times the aspect ratio: 6 × 540 / 960 = 3.375, so x is
  // 4.875.
  EXPECT_NEAR(v.x, 1.5f + 6.0f * 540.0f / 960.0f, 1e-4f);
  EXPECT_NEAR(v.y, -2.0f + 6.0f, 1e-4f);
}

TEST_F(CameraScreenTest, WhatIsUnderTheFingerIsWhatWasDrawnThere) {
  camera->transform()->SetPosition({-1, 1, -10});
  rendertest::SolidTexture("red", 40, 40, 255, 0, 0);
  Sprite("red", {0.6f, -0.9f, 0}, 0);
  FramePixels f = Renderer::Capture();
  // The window maps to the screen with the y flip (headless: identity size).
  Vector3 s = camera->WorldToScreenPoint({0.6f, -0.9f, 0});
  Vector2 fromWindow = Renderer::WindowToScreen(s.x, static_cast<float>(Screen::height()) - s.y);
  EXPECT_NEAR(fromWindow.x, s.x, 1e-3f);
  EXPECT_NEAR(fromWindow.y, s.y, 1e-3f);
  EXPECT_TRUE(Near(Probe(f, s.x, s.y), 255, 0, 0));
  // At 100 pixels per unit, 15 pixels are 0.15 units. The sprite's half width is 20 pixels, so 15
  // is inside and the later 25 is outside.
  Vector3 w = camera->ScreenToWorldPoint({s.x + 15, s.y - 15, 10});
  EXPECT_NEAR(w.x, 0.75f, 1e-4f);
  EXPECT_NEAR(w.y, -1.05f, 1e-4f);
  EXPECT_TRUE(Near(Probe(f, s.x + 15, s.y - 15), 255, 0, 0));  // still inside the 0.4-unit sprite
  EXPECT_TRUE(Near(Probe(f, s.x + 25, s.y), 0, 0, 0));
}

TEST_F(CameraScreenTest, ScreenshotWritesAPngOfTheFrame) {
  rendertest::SolidTexture("red", 100, 100, 255, 0, 0);
  Sprite("red", {0, 0, 0}, 0);
  std::string path = (std::filesystem::temp_directory_path() / "screwfall_render_test_shot.png").string();
  // A file left by an earlier run must not pass for this one's output.
  std::remove(path.c_str());
  ASSERT_TRUE(Renderer::Screenshot(path));
  SDL_Surface* img = IMG_Load(path.c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  // Gives four bytes per pixel in the order red, green, blue, alpha, which the lambda below
  // indexes directly.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  auto pixel = [&](int x, int y) {
    // Rows are stepped by pitch because SDL may pad them beyond width × 4 bytes.
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Color::FromRgba8(p[0], p[1], p[2]);
  };
  EXPECT_TRUE(Near(pixel(270, 480), 255, 0, 0));
  EXPECT_TRUE(Near(pixel(10, 10), 0, 0, 0));
  SDL_FreeSurface(rgba);
  std::remove(path.c_str());
  // A path that cannot be written fails cleanly.
  EXPECT_FALSE(Renderer::Screenshot("/no/such/dir/shot.png"));
}

}  // namespace
