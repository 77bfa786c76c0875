#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;
using rendertest::Describe;
using rendertest::Near;

namespace {

// A real (dummy-driver) window: resizable, and the portrait picture is letterboxed into whatever shape it gets.
class WindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    World::Instance().Clear();
    Renderer::Close();
  }
};

TEST_F(WindowTest, APortraitPictureIsLetterboxedIntoAnyWindowShape) {
  WindowSettings s;
  s.headless = false;
  if (!Renderer::Open(s)) GTEST_SKIP() << "no video driver for a window here";
  ASSERT_TRUE(Window::isOpen());
  EXPECT_TRUE(SDL_GetWindowFlags(Window::handle()) & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(SDL_GetWindowFlags(Window::handle()) & SDL_WINDOW_ALLOW_HIGHDPI);
  int w = 0, h = 0;
  Window::Size(w, h);
  EXPECT_NEAR(static_cast<float>(w) / h, 540.0f / 960.0f, 0.01f);  // portrait phone shape, fitted to the display

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 4.8f;
  camera->backgroundColor = Color{0, 0, 1, 1};
  Renderer::SetLetterboxColor(Color{1, 0, 0, 1});

  SDL_SetWindowSize(Window::handle(), 800, 600);
  FramePixels f = Renderer::Capture();
  ASSERT_EQ(f.width, 800);
  ASSERT_EQ(f.height, 600);
  // 540×960 scaled by 600/960 is 337.5 wide, centred: bars left and right.
  EXPECT_TRUE(Near(f.At(100, 300), 255, 0, 0)) << Describe(f.At(100, 300));
  EXPECT_TRUE(Near(f.At(700, 300), 255, 0, 0));
  EXPECT_TRUE(Near(f.At(400, 300), 0, 0, 255));
  EXPECT_TRUE(Near(f.At(400, 5), 0, 0, 255));
  EXPECT_EQ(Screen::width(), 540);  // the logical screen never changes shape
  EXPECT_EQ(Screen::height(), 960);
  // A click in the window maps into the logical screen through the letterbox.
  Vector2 centre = Renderer::WindowToScreen(400, 300);
  EXPECT_NEAR(centre.x, 270, 0.5f);
  EXPECT_NEAR(centre.y, 480, 0.5f);
  Vector2 top = Renderer::WindowToScreen(400, 0);
  EXPECT_NEAR(top.y, 960, 0.5f);

  SDL_SetWindowSize(Window::handle(), 400, 1000);  // taller than the picture: bars above and below
  f = Renderer::Capture();
  ASSERT_EQ(f.height, 1000);
  EXPECT_TRUE(Near(f.At(200, 10), 255, 0, 0)) << Describe(f.At(200, 10));
  EXPECT_TRUE(Near(f.At(200, 990), 255, 0, 0));
  EXPECT_TRUE(Near(f.At(200, 500), 0, 0, 255));
  Renderer::SetLetterboxColor(Color::Black());
}

}  // namespace
