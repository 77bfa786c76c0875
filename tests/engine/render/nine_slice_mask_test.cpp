/*
 * Renders nine-slice panels and masked sprites and probes the resulting pixels, so a misplaced
 * piece shows up as a wrong colour. A sprite with a border is given the sliced draw mode and a
 * size, a frame is captured, and probe points are found by converting world positions. The
 * border-fitting arithmetic is also tested by itself, without rendering. The mask tests place
 * circular holes in the world and check which sprites they cut, by interaction setting and by
 * sorting order.
 */
#include <gtest/gtest.h>

#include "engine/render/graphics.h"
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
      // ex and ey tell whether the pixel is in the outer ten columns or rows. Both set is a
      // corner, one an edge, none the centre: (5, 5) is red, (15, 5) green, (15, 15) blue.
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
  // Inside these fixtures the plain name Sprite is the helper that creates a sprite renderer, so
  // the type is written with its namespace.
  engine::Sprite s = engine::Sprite::FromTexture("nine", 100);
  s.border = {10, 10, 10, 10};
  // Two sizes: the corner stays 10 texture pixels = 0.1 units = 10 screen pixels (100 px per unit).
  for (Vector2 size : {Vector2{2.0f, 1.0f}, Vector2{3.5f, 2.5f}}) {
    // Each size starts from an empty world so the previous panel cannot show in the frame. The
    // camera is therefore built anew, and the fixture's camera pointer is set to it before the
    // conversions below use it.
    World::Instance().Clear();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    // The visible height is 2 × 4.8 = 9.6 units over 960 pixels, which gives the 100 pixels per
    // unit that the probe offsets rely on.
    camera->orthographicSize = 4.8f;
    camera->backgroundColor = Color::Black();
    GameObject* g = GameObject::Create("panel");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->SetSprite(s);
    sr->size = size;
    FramePixels f = Renderer::Capture();
    // Bottom-left and top-right corners of the panel on screen; a 2 × 1 panel spans 200 × 100
    // pixels between them.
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

// A border, the size it must fit into, and the border expected back, all in the same unit.
struct FitCase {
  SpriteBorder border;
  float width, height;
  SpriteBorder expected;
};

TEST(SpriteBorderTest, FittedToShrinksAllFourSidesByOneFactorOnlyWhenTooSmall) {
  // The factor is the smallest of 1, |width| / (left + right) and |height| / (bottom + top). For
  // 12 × 40 that is 12 / 20 = 0.6, so 10 becomes 6 on all sides; for 8 × 16 it is 0.4 rather than
  // 0.8, giving 4. A pair of sides that adds up to zero sets no limit.
  const FitCase cases[] = {
      {{10, 10, 10, 10}, 100, 100, {10, 10, 10, 10}},  // fits: unchanged
      {{10, 10, 10, 10}, 20, 20, {10, 10, 10, 10}},    // exactly fits
      {{10, 10, 10, 10}, 12, 40, {6, 6, 6, 6}},        // too narrow: the height shrinks with it
      {{10, 10, 10, 10}, 40, 5, {2.5f, 2.5f, 2.5f, 2.5f}},  // too low
      {{10, 10, 10, 10}, 8, 16, {4, 4, 4, 4}},         // both: the smaller factor wins
      {{30, 0, 10, 0}, 20, 20, {15, 0, 5, 0}},         // uneven sides keep their ratio
      {{10, 10, 10, 10}, -12, 40, {6, 6, 6, 6}},       // a mirrored size counts by its length
      {{10, 10, 10, 10}, 0, 40, {0, 0, 0, 0}},         // nothing to draw into
      {{}, 0, 0, {}},                                  // no border
  };
  for (const FitCase& c : cases) {
    SpriteBorder got = c.border.FittedTo(c.width, c.height);
    EXPECT_NEAR(got.left, c.expected.left, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(got.bottom, c.expected.bottom, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(got.right, c.expected.right, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(got.top, c.expected.top, 1e-5f) << c.width << "x" << c.height;
  }
}

TEST_F(NineSliceTest, DrawnSmallerThanItsBordersTheCornersShrinkTogetherAndStayInside) {
  NineTexture("nine");
  engine::Sprite s = engine::Sprite::FromTexture("nine", 100);
  s.border = {10, 10, 10, 10};
  GameObject* g = GameObject::Create("button");
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->drawMode = SpriteDrawMode::Sliced;
  sr->SetSprite(s);

  // 12 x 40 pixels: the 10-pixel corners become 6 x 6 (not 6 x 10), the side edges fill the height between.
  sr->size = {0.12f, 0.4f};
  FramePixels f = Renderer::Capture();
  Vector3 bl = camera->WorldToScreenPoint({-0.06f, -0.2f, 0});
  Vector3 tr = camera->WorldToScreenPoint({0.06f, 0.2f, 0});
  // Holds f by reference, so once f is assigned the second frame the same lambda reads that one.
  auto at = [&](float x, float y) { return Probe(f, x, y); };
  EXPECT_TRUE(Near(at(bl.x + 3, bl.y + 3), 255, 0, 0)) << Describe(at(bl.x + 3, bl.y + 3));
  EXPECT_TRUE(Near(at(tr.x - 3, bl.y + 3), 255, 0, 0));
  EXPECT_TRUE(Near(at(bl.x + 3, tr.y - 3), 255, 0, 0));
  EXPECT_TRUE(Near(at(tr.x - 3, tr.y - 3), 255, 0, 0));
  EXPECT_TRUE(Near(at(bl.x + 3, bl.y + 10), 0, 255, 0)) << Describe(at(bl.x + 3, bl.y + 10));
  EXPECT_TRUE(Near(at(tr.x - 3, tr.y - 10), 0, 255, 0));
  EXPECT_TRUE(Near(at(bl.x + 3, (bl.y + tr.y) / 2), 0, 255, 0));
  EXPECT_TRUE(Near(at(bl.x - 2, bl.y + 3), 0, 0, 0));
  EXPECT_TRUE(Near(at(tr.x + 2, tr.y - 3), 0, 0, 0));

  // 8 x 8 pixels: four 4-pixel corners and nothing outside the rectangle.
  sr->size = {0.08f, 0.08f};
  f = Renderer::Capture();
  // The rectangle changed, so its screen corners are computed again; probes based on the old ones
  // would fall outside it.
  bl = camera->WorldToScreenPoint({-0.04f, -0.04f, 0});
  tr = camera->WorldToScreenPoint({0.04f, 0.04f, 0});
  // 8 / 20 = 0.4 makes each corner 4 pixels. Two of them fill the 8-pixel side, so no edge or
  // centre is left, and 2 pixels in is the middle of a corner.
  EXPECT_TRUE(Near(at(bl.x + 2, bl.y + 2), 255, 0, 0)) << Describe(at(bl.x + 2, bl.y + 2));
  EXPECT_TRUE(Near(at(tr.x - 2, tr.y - 2), 255, 0, 0));
  EXPECT_TRUE(Near(at(bl.x + 2, tr.y - 2), 255, 0, 0));
  for (float d : {2.0f, 5.0f}) {
    EXPECT_TRUE(Near(at(tr.x + d, tr.y - 2), 0, 0, 0)) << d << " " << Describe(at(tr.x + d, tr.y - 2));
    EXPECT_TRUE(Near(at(bl.x - d, bl.y + 2), 0, 0, 0)) << d;
    EXPECT_TRUE(Near(at(bl.x + 2, tr.y + d), 0, 0, 0)) << d;
    EXPECT_TRUE(Near(at(bl.x + 2, bl.y - d), 0, 0, 0)) << d;
  }
}

TEST_F(NineSliceTest, ATurnedSlicedSpriteShowsNoSeamsBetweenItsPieces) {
  // A plain white texture makes any gap between the pieces show as a darker pixel.
  rendertest::SolidTexture("solid", 30, 30, 255, 255, 255);
  engine::Sprite s = engine::Sprite::FromTexture("solid", 100);
  s.border = {10, 10, 10, 10};
  GameObject* g = GameObject::Create("board");
  g->transform()->SetRotation(Quaternion::Euler(0, 0, 17));
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->drawMode = SpriteDrawMode::Sliced;
  sr->SetSprite(s);
  sr->size = {2.33f, 1.37f};
  // Every pixel well inside the turned rectangle is white, in the first frame and once it is drawn as one picture.
  for (int frame = 0; frame < 3; ++frame) {
    FramePixels f = Renderer::Capture();
    int dark = 0;
    // Steps of 0.01 units are one pixel. The ranges stop 0.115 units short of the real half sizes,
    // 1.165 and 0.685, so the outer edge is not counted as a seam.
    for (float u = -1.05f; u <= 1.05f; u += 0.01f)
      for (float v = -0.57f; v <= 0.57f; v += 0.01f) {
        Vector3 p = g->transform()->TransformPoint(Vector3{u, v, 0});
        if (!Near(ProbeWorld(f, p), 255, 255, 255, 40)) ++dark;
      }
    EXPECT_EQ(dark, 0) << "frame " << frame;
  }
  // The count is one after three frames, so the picture made for this sprite is reused and not
  // made again for each frame.
  EXPECT_EQ(Graphics::scaledCopies(), 1u);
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
  // Only the board is told to react to the masks; the backdrop and the screw keep their default
  // setting and are drawn whole.
  board->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  // Two holes in the board; the right one holds a screw drawn above the board.
  for (float x : {-0.8f, 0.8f}) {
    GameObject* h = GameObject::Create("hole");
    h->transform()->SetPosition({x, 0, 0});
    auto* m = h->AddComponent<SpriteMask>();
    // With radius 0.25, the probe 0.15 from the centre is inside the hole and the one at 0.4 is on
    // the board. The screw is 0.3 units wide and covers just the middle.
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
  // Order 6 is the first inside the range, so the hole now cuts the board; nothing lies behind it
  // and the black background shows.
  low->sortingOrder = 6;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(ProbeWorld(f, {0, 0, 0}), 0, 0, 0));
}

}  // namespace
