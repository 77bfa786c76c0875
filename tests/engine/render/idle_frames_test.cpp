// A window draws only frames that differ from the last one shown: the scene's fingerprint follows every change a
// player could see (movement, colour, a picture repainted under the same name, the window's size), and a still
// scene costs no drawing.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/window.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;

namespace {

class FingerprintTest : public rendertest::RenderTest {};

TEST_F(FingerprintTest, FollowsEveryVisibleChangeAndNothingElse) {
  rendertest::SolidTexture("red", 100, 100, 255, 0, 0);
  SpriteRenderer* sr = Sprite("red", {0, 0, 0}, 1);
  const uint64_t still = Renderer::SceneFingerprint();
  EXPECT_EQ(Renderer::SceneFingerprint(), still);
  Renderer::Capture();  // drawing for real changes nothing either
  EXPECT_EQ(Renderer::SceneFingerprint(), still);

  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  const Case cases[] = {
      {"moved", [&] { sr->transform()->SetPosition({0.01f, 0, 0}); },
       [&] { sr->transform()->SetPosition({0, 0, 0}); }},
      {"tinted", [&] { sr->color = Color{1, 1, 1, 0.5f}; }, [&] { sr->color = Color::White(); }},
      {"hidden", [&] { sr->gameObject()->SetActive(false); }, [&] { sr->gameObject()->SetActive(true); }},
      {"camera background", [&] { camera->backgroundColor = Color{0, 0, 0.2f, 1}; },
       [&] { camera->backgroundColor = Color::Black(); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_NE(Renderer::SceneFingerprint(), still) << c.what;
    c.undo();
    EXPECT_EQ(Renderer::SceneFingerprint(), still) << c.what;
  }
  // The same name painted again is a new picture.
  rendertest::SolidTexture("red", 100, 100, 250, 0, 0);
  EXPECT_NE(Renderer::SceneFingerprint(), still);
}

class IdleWindowTest : public ::testing::Test {
 protected:
  /// A window on the virtual clock showing one red sprite through a camera; null when no window can open.
  static GameObject* OpenWindowWithASprite() {
    Loop::ResetClock();
    Time::SetClockMode(ClockMode::Virtual);
    WindowSettings s;
    s.headless = false;
    if (!Renderer::Open(s)) return nullptr;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 4.8f;
    rendertest::SolidTexture("red", 100, 100, 255, 0, 0);
    GameObject* g = GameObject::Create("sprite");
    g->AddComponent<SpriteRenderer>()->SetTexture("red");
    return g;
  }
  void TearDown() override {
    World::Instance().Clear();
    Renderer::Close();
    Loop::ResetClock();
  }
};

TEST_F(IdleWindowTest, AStillWindowSkipsFramesAndRedrawsOnChangeAndOnceASecond) {
  GameObject* g = OpenWindowWithASprite();
  if (!g) GTEST_SKIP() << "no video driver for a window here";

  Loop::RunFrame();
  const int64_t drawn = Renderer::framesDrawn();
  EXPECT_EQ(drawn, 1);
  for (int i = 0; i < 30; ++i) Loop::RunFrame();  // half a second of nothing
  EXPECT_EQ(Renderer::framesDrawn(), drawn);
  EXPECT_EQ(Renderer::framesSkipped(), 30);

  g->transform()->SetPosition({0.5f, 0, 0});
  Loop::RunFrame();
  EXPECT_EQ(Renderer::framesDrawn(), drawn + 1);

  for (int i = 0; i < 61; ++i) Loop::RunFrame();  // a still second: one safety redraw
  EXPECT_EQ(Renderer::framesDrawn(), drawn + 2);

  Renderer::Invalidate();  // the window system asks (exposed, resized)
  Loop::RunFrame();
  EXPECT_EQ(Renderer::framesDrawn(), drawn + 3);
}

TEST_F(IdleWindowTest, AStillPictureSlowsThePaceAndAnyChangeRestoresIt) {
  GameObject* g = OpenWindowWithASprite();
  if (!g) GTEST_SKIP() << "no video driver for a window here";
  Loop::SetTargetFrameRate(60);

  Loop::RunFrame();
  EXPECT_EQ(Loop::pacedFrameRate(), 60);
  for (int i = 0; i < Loop::kStillFramesBeforeSlowing - 1; ++i) Loop::RunFrame();
  EXPECT_EQ(Loop::pacedFrameRate(), 60);  // a short pause between moves keeps the full rate
  Loop::RunFrame();
  EXPECT_EQ(Loop::pacedFrameRate(), Loop::kStillFrameRate);
  for (int i = 0; i < 70; ++i) Loop::RunFrame();  // the safety redraw shows the same picture: still slow
  EXPECT_EQ(Loop::pacedFrameRate(), Loop::kStillFrameRate);

  g->transform()->SetPosition({0.5f, 0, 0});
  Loop::RunFrame();
  EXPECT_EQ(Loop::pacedFrameRate(), 60);
  for (int i = 0; i < 10; ++i) {  // moving every frame: never slowed
    g->transform()->SetPosition({0.5f + 0.01f * static_cast<float>(i), 0, 0});
    Loop::RunFrame();
    EXPECT_EQ(Loop::pacedFrameRate(), 60);
  }
}

}  // namespace
