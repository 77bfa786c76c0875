// A window draws through its renderer's device (OpenGL where there is one), headless runs and screenshots through
// SDL's software rasterizer into a surface. One scene drawn both ways must look the same: named probes say what
// each part must show, and every flat spot of the headless picture is compared with the window's.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/text_renderer.h"
#include "engine/render/window.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;
using rendertest::Describe;
using rendertest::Near;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Mesa's GL driver leaves allocations behind when SDL unloads it, which LeakSanitizer reports at exit; the
// sanitizer build compares the software fallback only.
constexpr bool kDeviceWindows = false;
#else
constexpr bool kDeviceWindows = true;
#endif

/// 128×64 picture whose colour tells where it was sampled: red grows to the right, green downwards.
void GradientTexture(const std::string& name) {
  std::vector<uint8_t> px(128 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) {
      uint8_t* p = &px[(y * 128 + x) * 4];
      p[0] = static_cast<uint8_t>(x * 2);
      p[1] = static_cast<uint8_t>(y * 4);
      p[2] = 160;
      p[3] = 255;
    }
  TextureCache::RegisterPixels(name, 128, 64, px.data(), 100);
}

/// 40×40 picture for nine slices: 12-pixel corners red, edges green, centre a blue ramp.
void SliceTexture(const std::string& name) {
  std::vector<uint8_t> px(40 * 40 * 4);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      bool ex = x < 12 || x >= 28, ey = y < 12 || y >= 28;
      uint8_t* p = &px[(y * 40 + x) * 4];
      p[0] = ex && ey ? 230 : 0;
      p[1] = ex != ey ? 200 : 0;
      p[2] = !ex && !ey ? static_cast<uint8_t>(120 + x * 3) : 0;
      p[3] = 255;
    }
  TextureCache::RegisterPixels(name, 40, 40, px.data(), 100);
}

/// Vertex-coloured triangles and a clipped quad: the primitives UI images and scroll views use.
class PrimitivesProbe : public Drawable {
 public:
  void Draw(const DrawSpace& space) override {
    Vector2 a = space.ToScreen({-2.4f, -2.2f, 0}), b = space.ToScreen({-1.0f, -2.2f, 0}),
            c = space.ToScreen({-1.7f, -1.0f, 0});
    std::vector<DrawVertex> v = {{a, Color{1, 0, 0, 1}, {}}, {b, Color{0, 1, 0, 1}, {}}, {c, Color{0, 0, 1, 1}, {}}};
    Graphics::FillTriangles(v, {0, 1, 2});
    // A big gradient shown only through a 100×60 window.
    Vector2 lo = space.ToScreen({0.8f, -2.6f, 0}), hi = space.ToScreen({1.8f, -2.0f, 0});
    Graphics::PushClip({lo.x, lo.y, hi.x, hi.y});
    Vector2 q[4] = {space.ToScreen({0.3f, -3.0f, 0}), space.ToScreen({2.3f, -3.0f, 0}),
                    space.ToScreen({2.3f, -1.6f, 0}), space.ToScreen({0.3f, -1.6f, 0})};
    Graphics::DrawQuad("grad", PixelRect{0, 0, 128, 64}, q, Color::White());
    Graphics::PopClip();
  }
  std::string TypeName() const override { return "PrimitivesProbe"; }
};

class RenderPathsTest : public rendertest::RenderTest {
 protected:
  void TearDown() override {
    RestoreEnv("SDL_VIDEODRIVER", m_driver);
    RestoreEnv("SDL_RENDER_DRIVER", m_renderDriver);
    rendertest::RenderTest::TearDown();
  }
  static std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void RestoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  /// Every part a frame is made of: plain, turned, scaled, flipped and tinted sprites, nine slices turned,
  /// see-through holes in a straight and a turned board, a sprite shown only inside a mask, text, coloured
  /// triangles and a clip.
  void BuildScene() {
    camera->backgroundColor = Color::FromRgba8(20, 30, 60, 255);
    GradientTexture("grad");
    SliceTexture("slice");
    rendertest::SolidTexture("white", 64, 64, 255, 255, 255);
    rendertest::SolidTexture("orange", 250, 120, 230, 140, 40);

    Sprite("grad", {-1.5f, 3.7f, 0}, 1);
    SpriteRenderer* turned = Sprite("grad", {1.2f, 3.4f, 0}, 1);
    turned->transform()->SetEulerAngles({0, 0, 30});
    turned->transform()->SetLocalScale({1.5f, 1.5f, 1});
    Sprite("white", {-1.5f, 2.3f, 0}, 1)->transform()->SetLocalScale({3.0f, 1.0f, 1});
    SpriteRenderer* tinted = Sprite("grad", {-1.5f, 2.3f, 0}, 2);
    tinted->flipX = true;
    tinted->color = Color{1.0f, 0.6f, 0.6f, 0.7f};

    GameObject* panel = GameObject::Create("panel");
    panel->transform()->SetPosition({1.1f, 1.9f, 0});
    panel->transform()->SetEulerAngles({0, 0, -20});
    auto* sliced = panel->AddComponent<SpriteRenderer>();
    engine::Sprite slice = engine::Sprite::FromTexture("slice", 100);
    slice.border = {12, 12, 12, 12};
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->SetSprite(slice);
    sliced->size = {1.8f, 0.9f};
    sliced->sortingOrder = 1;

    SpriteRenderer* board = Sprite("orange", {0, 0.2f, 0}, 5);
    board->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    SpriteRenderer* leaning = Sprite("orange", {0.6f, -0.9f, 0}, 6);
    leaning->transform()->SetEulerAngles({0, 0, 15});
    leaning->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    for (Vector3 at : {Vector3{-0.7f, 0.2f, 0}, Vector3{0.7f, 0.2f, 0}, Vector3{1.1f, -0.8f, 0}}) {
      GameObject* hole = GameObject::Create("hole");
      hole->transform()->SetPosition(at);
      hole->AddComponent<SpriteMask>()->circleRadius = 0.3f;
    }
    SpriteRenderer* window = Sprite("grad", {-1.6f, -0.6f, 0}, 3);
    window->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* lens = GameObject::Create("lens");
    lens->transform()->SetPosition({-1.6f, -0.6f, 0});
    lens->AddComponent<SpriteMask>()->circleRadius = 0.2f;

    GameObject* label = GameObject::Create("label");
    label->transform()->SetPosition({0, -3.9f, 0});
    auto* text = label->AddComponent<TextRenderer>();
    text->text = "Level 300";
    text->characterSize = 0.8f;
    text->style.color = Color::FromRgba8(250, 240, 120, 255);
    text->sortingOrder = 8;

    GameObject::Create("primitives")->AddComponent<PrimitivesProbe>()->sortingOrder = 9;
  }

  struct Probe {
    const char* what;
    Vector3 world;
    int r, g, b;
  };
  /// What each part must show, in either path.
  static std::vector<Probe> Probes() {
    return {
        {"background", {2.4f, -4.5f, 0}, 20, 30, 60},
        {"plain sprite, centre of its picture", {-1.5f, 3.7f, 0}, 128, 128, 160},
        {"plain sprite, left edge of the picture", {-2.1f, 3.7f, 0}, 8, 128, 160},
        {"plain sprite, top of the picture", {-1.5f, 3.95f, 0}, 128, 28, 160},
        {"turned sprite, centre", {1.2f, 3.4f, 0}, 128, 128, 160},
        {"turned sprite, towards its right end", {1.2f + 0.6f * 0.866f, 3.4f + 0.6f * 0.5f, 0}, 208, 128, 160},
        {"tinted flipped sprite over white, right side (picture's left)", {-0.95f, 2.3f, 0}, 89, 130, 144},
        {"white left bare beside it", {-2.3f, 2.3f, 0}, 255, 255, 255},
        {"turned nine slices, centre", {1.1f, 1.9f, 0}, 0, 0, 180},
        {"straight board", {0, 0.2f, 0}, 230, 140, 40},
        {"hole in the straight board", {-0.7f, 0.2f, 0}, 20, 30, 60},
        {"other hole in it", {0.7f, 0.2f, 0}, 20, 30, 60},
        {"hole in the turned board", {1.1f, -0.8f, 0}, 20, 30, 60},
        {"turned board beside its hole", {0.4f, -0.95f, 0}, 230, 140, 40},
        {"inside-mask sprite, through the lens", {-1.6f, -0.6f, 0}, 128, 128, 160},
        {"inside-mask sprite, outside the lens", {-1.2f, -0.6f, 0}, 20, 30, 60},
        {"triangle, middle", {-1.7f, -1.8f, 0}, 85, 85, 85},
        {"clipped picture, inside the clip", {1.3f, -2.3f, 0}, 128, 128, 160},
        {"clipped picture, outside the clip", {1.3f, -2.8f, 0}, 20, 30, 60},
    };
  }

  void ExpectProbes(const FramePixels& f, const char* path) {
    for (const Probe& p : Probes()) {
      Color c = ProbeWorld(f, p.world);
      EXPECT_TRUE(Near(c, p.r, p.g, p.b, 20)) << path << ": " << p.what << " shows " << Describe(c);
    }
  }

  /// Every flat area of the headless picture is the same in the window's; returns the spots compared.
  int ExpectSameFlatAreas(const FramePixels& a, const FramePixels& b, const char* path) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    int compared = 0;
    std::string report;
    EXPECT_EQ(rendertest::DifferingFlatSpots(a, b, 10, compared, report), 0) << path << " of " << compared << ": "
                                                                             << report;
    return compared;
  }

  /// The scene drawn through a window of the logical size on the given video driver; nothing when no window
  /// opens there.
  std::optional<FramePixels> DrawInWindow(const char* videoDriver, const char* renderDriver) {
    Renderer::Close();
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    if (renderDriver) setenv("SDL_RENDER_DRIVER", renderDriver, 1);
    WindowSettings s;
    s.headless = false;
    s.vsync = false;
    s.fitDisplay = false;
    s.highDpi = false;
    if (!Renderer::Open(s)) return std::nullopt;
    return Renderer::Capture();
  }

  std::optional<std::string> m_driver = Env("SDL_VIDEODRIVER"), m_renderDriver = Env("SDL_RENDER_DRIVER");
};

TEST_F(RenderPathsTest, HeadlessPictureShowsEveryPart) {
  BuildScene();
  FramePixels headless = Renderer::Capture();
  ASSERT_EQ(headless.width, 540);
  ExpectProbes(headless, "headless");
}

TEST_F(RenderPathsTest, AWindowOnAGraphicsDeviceDrawsTheHeadlessPicture) {
  BuildScene();
  FramePixels headless = Renderer::Capture();
  if (!kDeviceWindows) GTEST_SKIP() << "no graphics device windows in the sanitizer build";
  // SDL's offscreen video driver gives a window with OpenGL (through EGL) and no display.
  std::optional<FramePixels> window = DrawInWindow("offscreen", nullptr);
  if (!window || !Renderer::accelerated())
    GTEST_SKIP() << "no graphics device here (SDL offscreen video with EGL); the device path is not compared";
  SCOPED_TRACE(Renderer::backendName());
  ExpectProbes(*window, Renderer::backendName().c_str());
  EXPECT_GT(ExpectSameFlatAreas(headless, *window, Renderer::backendName().c_str()), 5000);
}

TEST_F(RenderPathsTest, AWindowOnTheSoftwareFallbackDrawsTheHeadlessPicture) {
  BuildScene();
  FramePixels headless = Renderer::Capture();
  // The dummy video driver has no device: asked for an accelerated renderer, the window falls back to SDL's
  // software backend.
  std::optional<FramePixels> window = DrawInWindow("dummy", nullptr);
  ASSERT_TRUE(window) << "a window on the dummy video driver always opens";
  EXPECT_FALSE(Renderer::accelerated());
  ExpectProbes(*window, "software window");
  EXPECT_GT(ExpectSameFlatAreas(headless, *window, "software window"), 5000);
}

TEST_F(RenderPathsTest, APictureGoesToTheDeviceOnceAndAgainOnlyWhenRepainted) {
  rendertest::SolidTexture("red", 100, 100, 255, 0, 0);
  SpriteRenderer* sr = Sprite("red", {0, 0, 0}, 1);
  std::optional<FramePixels> first;
  if (kDeviceWindows) first = DrawInWindow("offscreen", nullptr);
  if (!first) first = DrawInWindow("dummy", nullptr);
  ASSERT_TRUE(first);
  SCOPED_TRACE(Renderer::backendName());
  EXPECT_TRUE(Near(ProbeWorld(*first, {0, 0, 0}), 255, 0, 0));
  const uint64_t sent = TextureCache::uploads();
  for (int i = 0; i < 5; ++i) {
    sr->transform()->SetPosition({0.1f * i, 0, 0});
    Renderer::Invalidate();
    Loop::RunFrame();
  }
  EXPECT_EQ(TextureCache::uploads(), sent) << "a moved sprite needs no upload";
  rendertest::SolidTexture("red", 100, 100, 0, 0, 255);
  FramePixels repainted = Renderer::Capture();
  EXPECT_EQ(TextureCache::uploads(), sent + 1);
  EXPECT_TRUE(Near(ProbeWorld(repainted, {0.4f, 0, 0}), 0, 0, 255)) << Describe(ProbeWorld(repainted, {0.4f, 0, 0}));
  Renderer::Capture();
  EXPECT_EQ(TextureCache::uploads(), sent + 1);
}

}  // namespace
