#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/graphics.h"

#include "tests/engine/render/render_fixture.h"

using namespace engine;
using rendertest::Near;

namespace {

class SpriteOrderTest : public rendertest::RenderTest {};

TEST_F(SpriteOrderTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  rendertest::SolidTexture("red", 100, 100, 255, 0, 0);
  rendertest::SolidTexture("blue", 100, 100, 0, 0, 255);
  Sprite("red", {0, 0, 0}, 51);
  Sprite("blue", {0.5f, 0, 0}, 50);
  FramePixels f = Renderer::Capture();
  ASSERT_EQ(f.width, 540);
  ASSERT_EQ(f.height, 960);
  EXPECT_TRUE(Near(ProbeWorld(f, {0.2f, 0, 0}), 255, 0, 0)) << rendertest::Describe(ProbeWorld(f, {0.2f, 0, 0}));
  EXPECT_TRUE(Near(ProbeWorld(f, {0.8f, 0, 0}), 0, 0, 255));
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.8f, 0, 0}), 0, 0, 0));  // background
}

TEST_F(SpriteOrderTest, EqualOrdersKeepHierarchyOrderAndOrderIsGlobalAcrossParents) {
  rendertest::SolidTexture("red", 100, 100, 255, 0, 0);
  rendertest::SolidTexture("green", 100, 100, 0, 255, 0);
  rendertest::SolidTexture("blue", 100, 100, 0, 0, 255);
  // Parent A holds a low-order child; parent B (created later) holds a child with the same order as A's top child.
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Sprite("green", {0, 0, 0}, 5, b->transform());
  Sprite("red", {0, 0, 0}, 5, a->transform());  // created later, but A comes first in the hierarchy
  Sprite("blue", {0, 0, 0}, 1, b->transform());
  FramePixels f = Renderer::Capture();
  // Same order: hierarchy decides, B's child after A's child → green on top. Blue's lower order puts it below both.
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 0, 255, 0)) << rendertest::Describe(ProbeWorld(f, {0, 0, 0}));

  // Raising the order of the hidden one brings it to the top (orders are global, not per parent).
  for (auto* sr : World::Instance().FindObjectsOfType<SpriteRenderer>())
    if (sr->sprite().texture == "blue") sr->sortingOrder = 51;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 0, 0, 255));
}

TEST_F(SpriteOrderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  rendertest::SolidTexture("red", 100, 100, 255, 0, 0);
  auto* sr = Sprite("red", {0, 0, 0}, 0);
  sr->SetEnabled(false);
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 0, 0, 0));
  sr->SetEnabled(true);
  sr->gameObject()->SetActive(false);
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 0, 0, 0));
  sr->gameObject()->SetActive(true);
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 255, 0, 0));
}

TEST_F(SpriteOrderTest, PivotColourFlipAndRotationPlaceThePixels) {
  // Left half red, right half blue.
  std::vector<uint8_t> px(100 * 50 * 4);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) {
      uint8_t* p = &px[(y * 100 + x) * 4];
      p[0] = x < 50 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 50 ? 0 : 255;
      p[3] = 255;
    }
  TextureCache::RegisterPixels("halves", 100, 50, px.data(), 100);
  auto* sr = Sprite("halves", {0, 0, 0}, 0);
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.3f, 0, 0}), 255, 0, 0));
  EXPECT_TRUE(Near(ProbeWorld(f, {0.3f, 0, 0}), 0, 0, 255));

  sr->flipX = true;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.3f, 0, 0}), 0, 0, 255));
  EXPECT_TRUE(Near(ProbeWorld(f, {0.3f, 0, 0}), 255, 0, 0));
  sr->flipX = false;

  // Rotated a quarter turn anticlockwise, the red half points down.
  sr->transform()->SetEulerAngles({0, 0, 90});
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, -0.3f, 0}), 255, 0, 0)) << rendertest::Describe(ProbeWorld(f, {0, -0.3f, 0}));
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0.3f, 0}), 0, 0, 255));
  EXPECT_TRUE(Near(ProbeWorld(f, {0.4f, 0, 0}), 0, 0, 0));
  sr->transform()->SetEulerAngles({0, 0, 0});

  // Pivot at the bottom-left corner: the sprite extends right and up from the position.
  engine::Sprite s = sr->sprite();
  s.pivot = {0, 0};
  sr->SetSprite(s);
  sr->color = Color{0, 1, 1, 1};  // tint removes red: the blue half stays blue, the red half turns black
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0.75f, 0.25f, 0}), 0, 0, 255));
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.25f, 0.25f, 0}), 0, 0, 0));

  // Scale doubles the size.
  sr->transform()->SetLocalScale({2, 2, 1});
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {1.8f, 0.8f, 0}), 0, 0, 255));
}

TEST_F(SpriteOrderTest, SmoothFilteringBlendsNeighboursWhenScaledUp) {
  // Two texels, black and white, stretched over 200 pixels: the middle must be a blend, not a hard step.
  std::vector<uint8_t> px = {0, 0, 0, 255, 255, 255, 255, 255};
  TextureCache::RegisterPixels("two", 2, 1, px.data(), 1);
  auto* sr = Sprite("two", {0, 0, 0}, 0);
  sr->transform()->SetLocalScale({1, 0.5f, 1});  // 2 × 1 units → 200 × 50 pixels
  FramePixels f = Renderer::Capture();
  Color mid = ProbeWorld(f, {0, 0, 0});
  EXPECT_GT(mid.r, 0.25f);
  EXPECT_LT(mid.r, 0.75f);
}

/// Largest difference of any channel between two frames of the same size.
int MaxDifference(const FramePixels& a, const FramePixels& b) {
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
    worst = std::max(worst, std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
  return worst;
}

TEST_F(SpriteOrderTest, ABigScaledPictureKeptAtOneSizeIsRescaledOnceAndLooksTheSame) {
  // A 64 x 64 gradient over 400 x 300 pixels, half transparent at the bottom.
  std::vector<uint8_t> px(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &px[(y * 64 + x) * 4];
      p[0] = static_cast<uint8_t>(x * 4);
      p[1] = static_cast<uint8_t>(y * 4);
      p[2] = 90;
      p[3] = y < 48 ? 255 : 128;
    }
  TextureCache::RegisterPixels("gradient", 64, 64, px.data(), 16);
  auto* sr = Sprite("gradient", {0.1f, -0.3f, 0}, 0);
  sr->transform()->SetLocalScale({1, 0.75f, 1});
  FramePixels first = Renderer::Capture();
  EXPECT_EQ(Graphics::scaledCopies(), 0u);  // one frame at this size is not enough
  Renderer::Capture();
  EXPECT_EQ(Graphics::scaledCopies(), 1u);
  FramePixels later = Renderer::Capture();
  ASSERT_EQ(first.rgba.size(), later.rgba.size());
  EXPECT_LE(MaxDifference(first, later), 2);

  // The tint still applies to the copy.
  sr->color = Color{1, 0, 0, 1};
  FramePixels tinted = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(tinted, {0.1f, -0.3f, 0}), 128, 0, 0, 16)) << rendertest::Describe(ProbeWorld(tinted, {0.1f, -0.3f, 0}));
  sr->color = Color::White();

  // A new picture under the same name is used at once.
  rendertest::SolidTexture("gradient", 64, 64, 10, 200, 30);
  FramePixels replaced = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(replaced, {0.1f, -0.3f, 0}), 10, 200, 30)) << rendertest::Describe(ProbeWorld(replaced, {0.1f, -0.3f, 0}));

  // A picture that changes size every frame is drawn directly, never copied.
  Renderer::Close();
  WindowSettings settings;
  settings.headless = true;
  ASSERT_TRUE(Renderer::Open(settings));
  EXPECT_EQ(Graphics::scaledCopies(), 0u);
  for (int i = 0; i < 5; ++i) {
    sr->transform()->SetLocalScale({1.0f + 0.05f * static_cast<float>(i), 0.75f, 1});
    Renderer::Capture();
  }
  EXPECT_EQ(Graphics::scaledCopies(), 0u);
}

TEST_F(SpriteOrderTest, UnknownTextureDrawsNothingAndDoesNotCrash) {
  auto* sr = GameObject::Create("ghost")->AddComponent<SpriteRenderer>();
  sr->SetTexture("no-such-texture");
  EXPECT_FALSE(sr->hasSprite());
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 0, 0, 0));
}

}  // namespace
