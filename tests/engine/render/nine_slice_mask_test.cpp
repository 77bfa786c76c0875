#include <gtest/gtest.h>

#include "engine/render/sprite_mask.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine;
using rendertest::Describe;
using rendertest::Near;

namespace {

/// 30×30 texture: 10-pixel corners red, edges green, centre blue.
void NineTexture(const std::string& name) {
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
      uint8_t* p = &px[(y * 30 + x) * 4];
      p[0] = ex && ey ? 255 : 0;
      p[1] = ex != ey ? 255 : 0;
      p[2] = !ex && !ey ? 255 : 0;
      p[3] = 255;
    }
  TextureCache::RegisterPixels(name, 30, 30, px.data(), 100);
}

class NineSliceTest : public rendertest::RenderTest {};

TEST_F(NineSliceTest, CornersKeepTheirSizeWhateverTheDrawSize) {
  NineTexture("nine");
  engine::Sprite s = engine::Sprite::FromTexture("nine", 100);
  s.border = {10, 10, 10, 10};
  // Two sizes: the corner stays 10 texture pixels = 0.1 units = 10 screen pixels (100 px per unit).
  for (Vector2 size : {Vector2{2.0f, 1.0f}, Vector2{3.5f, 2.5f}}) {
    World::Instance().Clear();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->backgroundColor = Color::Black();
    GameObject* g = GameObject::Create("panel");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->SetSprite(s);
    sr->size = size;
    FramePixels f = Renderer::Capture();
    Vector3 bl = camera->WorldToScreenPoint({-size.x / 2, -size.y / 2, 0});
    Vector3 tr = camera->WorldToScreenPoint({size.x / 2, size.y / 2, 0});
    auto at = [&](float x, float y) { return Probe(f, x, y); };
    // Corners: 10 pixels from each edge.
    EXPECT_TRUE(Near(at(bl.x + 5, bl.y + 5), 255, 0, 0)) << Describe(at(bl.x + 5, bl.y + 5));
    EXPECT_TRUE(Near(at(tr.x - 5, tr.y - 5), 255, 0, 0));
    EXPECT_TRUE(Near(at(bl.x + 5, tr.y - 5), 255, 0, 0));
    EXPECT_TRUE(Near(at(tr.x - 5, bl.y + 5), 255, 0, 0));
    // Just past a corner the edge begins; further in, the centre.
    EXPECT_TRUE(Near(at(bl.x + 14, bl.y + 5), 0, 255, 0)) << Describe(at(bl.x + 14, bl.y + 5));
    EXPECT_TRUE(Near(at(bl.x + 5, bl.y + 14), 0, 255, 0));
    EXPECT_TRUE(Near(at((bl.x + tr.x) / 2, tr.y - 5), 0, 255, 0));
    EXPECT_TRUE(Near(at(bl.x + 14, bl.y + 14), 0, 0, 255)) << Describe(at(bl.x + 14, bl.y + 14));
    EXPECT_TRUE(Near(at((bl.x + tr.x) / 2, (bl.y + tr.y) / 2), 0, 0, 255));
    // Outside: background.
    EXPECT_TRUE(Near(at(bl.x - 3, bl.y + 5), 0, 0, 0));
  }
}

class SpriteMaskTest : public rendertest::RenderTest {};

TEST_F(SpriteMaskTest, AnOpenHoleShowsTheBackdropAndAFilledOneShowsTheScrew) {
  rendertest::SolidTexture("backdrop", 100, 100, 0, 200, 0);
  rendertest::SolidTexture("board", 100, 100, 200, 120, 40);
  rendertest::SolidTexture("screw", 30, 30, 180, 180, 255);
  auto* back = Sprite("backdrop", {0, 0, 0}, 0);
  back->transform()->SetLocalScale({6, 6, 1});
  auto* board = Sprite("board", {0, 0, 0}, 10);
  board->transform()->SetLocalScale({3, 2, 1});
  board->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  // Two holes in the board; the right one holds a screw drawn above the board.
  for (float x : {-0.8f, 0.8f}) {
    GameObject* h = GameObject::Create("hole");
    h->transform()->SetPosition({x, 0, 0});
    auto* m = h->AddComponent<SpriteMask>();
    m->circleRadius = 0.25f;
  }
  Sprite("screw", {0.8f, 0, 0}, 20);
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.8f, 0, 0}), 0, 200, 0)) << Describe(ProbeWorld(f, {-0.8f, 0, 0}));
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.8f, 0.15f, 0}), 0, 200, 0));
  EXPECT_TRUE(Near(ProbeWorld(f, {0.8f, 0, 0}), 180, 180, 255)) << Describe(ProbeWorld(f, {0.8f, 0, 0}));
  // Board around the holes is intact; the backdrop outside the board too.
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 200, 120, 40));
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.8f, 0.4f, 0}), 200, 120, 40)) << Describe(ProbeWorld(f, {-0.8f, 0.4f, 0}));
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 1.5f, 0}), 0, 200, 0));

  // Without the mask interaction the hole is covered by the board.
  board->maskInteraction = SpriteMaskInteraction::None;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {-0.8f, 0, 0}), 200, 120, 40));
}

TEST_F(SpriteMaskTest, ACustomRangeLeavesOrdersOutsideItAlone) {
  rendertest::SolidTexture("board", 100, 100, 200, 120, 40);
  auto* low = Sprite("board", {0, 0, 0}, 5);
  low->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  GameObject* h = GameObject::Create("hole");
  auto* m = h->AddComponent<SpriteMask>();
  m->circleRadius = 0.2f;
  m->isCustomRangeActive = true;
  m->backSortingOrder = 5;  // affects (5, 10]: not the board at 5
  m->frontSortingOrder = 10;
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 200, 120, 40));
  low->sortingOrder = 6;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 0, 0, 0));
}

}  // namespace
