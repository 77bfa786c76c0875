/*
 * Checks UI layout, drawing and hit testing on a screen 540 pixels wide and 960 high, through
 * rectangle corners, single pixels and the object found under a point. A test changes component
 * fields, then either runs Canvas::LayoutAll and reads corners or takes a new Renderer::Capture,
 * because an earlier frame does not show later changes. Screen points count pixels from the bottom
 * left, while positions and sizes are in canvas units that the canvas scale factor turns into
 * pixels. The pixel tests leave the fixture's scale alone, and there one unit covers one pixel.
 * NineTexture supplies the sprite for the corner-slicing tests, and Measure totals the ink of
 * text, whose exact glyph pixels are not compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/font.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using rendertest::Describe;
using rendertest::Near;

namespace {

using Image = engine::ui::Image;

class UiLayoutTest : public uitest::UiTest {};

TEST_F(UiLayoutTest, ScalerMatchesWidthOrHeightOfTheReferenceResolution) {
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1080, 1920};
  // Both ratios agree here, 540 / 1080 and 960 / 1920, so the result is 0.5 whatever
  // matchWidthOrHeight holds.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvas->size().x, 1080.0f);
  EXPECT_FLOAT_EQ(canvas->size().y, 1920.0f);
  // A square reference makes the ratios differ, 0.5 for width and about 0.889 for height, so the
  // match value now decides the factor.
  canvas->referenceResolution = {1080, 1080};
  canvas->matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  canvas->matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas->scaleFactor(), 960.0f / 1080.0f, 1e-5f);
  canvas->matchWidthOrHeight = 0.5f;
  // Halfway is the geometric mean of the two ratios, about 0.667; an arithmetic mean would give
  // about 0.694 and fail.
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(0.5f * 960.0f / 1080.0f), 1e-5f);
  // The root rectangle is the screen in canvas units.
  EXPECT_NEAR(RectTransform::Of(canvasObject)->rect().width, 540.0f / canvas->scaleFactor(), 1e-3f);
}

TEST_F(UiLayoutTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1080, 1920};  // factor 0.5: screen pixels are half canvas units
  GameObject* g = RectTransform::Create("corner", canvasObject->transform());
  RectTransform* rt = RectTransform::Of(g);
  // Place takes the anchor as pivot too, so the top-right corner sits 20 and 40 units in from the
  // canvas corner: (1060, 1880) units, or (530, 940) pixels. The 200 x 100 size becomes 100 x 50
  // pixels, which puts the bottom-left at (430, 890).
  rt->Place({1, 1}, {-20, -40}, {200, 100});
  Canvas::LayoutAll();
  Vector2 c[4];
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 430, 1e-3f);  // bottom-left
  EXPECT_NEAR(c[0].y, 890, 1e-3f);
  EXPECT_NEAR(c[2].x, 530, 1e-3f);  // top-right
  EXPECT_NEAR(c[2].y, 940, 1e-3f);

  // Stretched child with a margin of 10 canvas units, and a grandchild on its left half.
  GameObject* s = RectTransform::Create("stretch", g->transform());
  RectTransform* srt = RectTransform::Of(s);
  srt->StretchToParent();
  // On a stretched rectangle the size delta is added to the parent's size: 200 - 20 = 180 and 100
  // - 20 = 80. Shared between both sides, that is 10 units, or 5 pixels, of margin.
  srt->SetSizeDelta({-20, -20});
  EXPECT_FLOAT_EQ(srt->rect().width, 180);
  EXPECT_FLOAT_EQ(srt->rect().height, 80);
  GameObject* h = RectTransform::Create("half", s->transform());
  RectTransform* hrt = RectTransform::Of(h);
  // The anchors span the left half of the 180-unit parent, so with a zero size delta the width is
  // 90 units. In pixels that runs from 435 to 480.
  hrt->SetAnchors({0, 0}, {0.5f, 1});
  hrt->SetSizeDelta({0, 0});
  hrt->SetPivot({0, 0});
  Canvas::LayoutAll();
  hrt->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 435, 1e-3f);
  EXPECT_NEAR(c[0].y, 895, 1e-3f);
  EXPECT_NEAR(c[2].x, 480, 1e-3f);
  EXPECT_NEAR(c[2].y, 935, 1e-3f);
  EXPECT_TRUE(hrt->ContainsScreenPoint({440, 900}));
  // 490 is still inside the stretched parent, which ends at 525, but past the half's right edge at
  // 480.
  EXPECT_FALSE(hrt->ContainsScreenPoint({490, 900}));

  // Moving the Transform (a tween) moves the anchored position with it.
  g->transform()->SetLocalPosition(g->transform()->localPosition() + Vector3{-100, 0, 0});
  // The 100 units moved are added to the old anchored x of -20. At factor 0.5 the left corner then
  // shifts by 50 pixels, from 430 to 380.
  EXPECT_NEAR(rt->anchoredPosition().x, -120, 1e-3f);
  Canvas::LayoutAll();
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 380, 1e-3f);
  // SetSizeWithCurrentAnchors on a stretched rectangle keeps the anchors.
  srt->SetSizeWithCurrentAnchors(0, 50);
  // The parent is 200 wide, so a width of 50 has to come from a size delta of -150 while the
  // anchors still span the whole parent.
  EXPECT_FLOAT_EQ(srt->rect().width, 50);
  EXPECT_EQ(srt->anchorMax(), (Vector2{1, 1}));
}

TEST_F(UiLayoutTest, DrawingFollowsHierarchyOrderAndCanvasGroupsFade) {
  Panel("back", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200}, Color{1, 0, 0, 1});
  // Created second, so it is drawn over the first. It covers x 220 to 420 and the red panel 170 to
  // 370, which leaves 200 red, 300 and 360 in the overlap, and 100 outside both.
  Image* front = Panel("front", nullptr, {0.5f, 0.5f}, {50, 0}, {200, 200}, Color{0, 0, 1, 1});
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 200, 480), 255, 0, 0)) << Describe(At(f, 200, 480));
  EXPECT_TRUE(Near(At(f, 300, 480), 0, 0, 255));
  EXPECT_TRUE(Near(At(f, 360, 480), 0, 0, 255));
  EXPECT_TRUE(Near(At(f, 100, 480), 0, 0, 0));
  // Moving the front panel first among its siblings puts it below.
  front->transform()->SetSiblingIndex(0);
  f = Renderer::Capture();
  // The same overlap point that was blue now shows red, as the red panel is drawn last.
  EXPECT_TRUE(Near(At(f, 300, 480), 255, 0, 0));
  // Half-transparent group: blue over black at half strength.
  front->transform()->SetAsLastSibling();
  // The group's alpha multiplies what lies under it: blue over black gives (0, 0, 128), and over
  // the red panel half of each colour remains, (128, 0, 128).
  front->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 400, 480), 0, 0, 128)) << Describe(At(f, 400, 480));
  EXPECT_TRUE(Near(At(f, 300, 480), 128, 0, 128)) << Describe(At(f, 300, 480));
  // The canvas draws over the scene's sprites, whatever their order.
  rendertest::SolidTexture("green", 100, 100, 0, 255, 0);
  // The high order of 1000 is there to show that sorting among sprites cannot lift one above the
  // overlay canvas. At row 420 the red panel hides the green, and at row 360, below both panels,
  // the green is visible.
  Sprite("green", {0, -0.9f, 0}, 1000);  // screen rows 340..440, the panels start at 380
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 250, 420), 128, 0, 128)) << Describe(At(f, 250, 420));
  EXPECT_TRUE(Near(At(f, 250, 360), 0, 255, 0)) << Describe(At(f, 250, 360));
  EXPECT_TRUE(Near(At(f, 270, 300), 0, 0, 0));
}

TEST_F(UiLayoutTest, ACameraCanvasDrawsAmongTheSpritesAtItsSortingOrder) {
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  // In camera mode this order is compared with the sprites' own: 10 covers the panel and 1 lies
  // beneath it.
  canvas->sortingOrder = 5;
  Panel("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color{1, 0, 0, 1});
  rendertest::SolidTexture("green", 100, 100, 0, 255, 0);
  auto* sr = Sprite("green", {0, 0, 0}, 10);
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 270, 480), 0, 255, 0));
  sr->sortingOrder = 1;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 270, 480), 255, 0, 0));
  canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // Back in overlay mode the sorting orders no longer compete, so even 10000 leaves the sprite
  // under the panel.
  sr->sortingOrder = 10000;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 270, 480), 255, 0, 0));
}

TEST_F(UiLayoutTest, HitsFollowRotationAndScale) {
  Image* img = Panel("diamond", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color::White());
  // Turned by 45 degrees, the square's corners reach 50 * sqrt(2), about 70.7 pixels, along the
  // axes, and a point is inside while |x| + |y| stays below that. So (45, 45) misses and (65, 0)
  // hits, the reverse of the unrotated square.
  img->transform()->SetLocalEulerAngles({0, 0, 45});
  // The unrotated square's corner lies outside the diamond; its tips reach 70 pixels out.
  EXPECT_EQ(Canvas::RaycastAll({270 + 45, 480 + 45}), nullptr);
  EXPECT_EQ(Canvas::RaycastAll({270 + 65, 480}), img->gameObject());
  // The rotation is cleared first so that the next hit depends on scale alone. Doubled, the square
  // reaches 100 pixels from its centre and (90, 90) lies inside.
  img->transform()->SetLocalEulerAngles({0, 0, 0});
  img->transform()->SetLocalScale({2, 2, 1});
  EXPECT_EQ(Canvas::RaycastAll({270 + 90, 480 + 90}), img->gameObject());
  // Each way of switching off hits is tried alone, so the flag is restored before the object is
  // deactivated. The point is the panel's centre, which would hit otherwise.
  img->raycastTarget = false;
  EXPECT_EQ(Canvas::RaycastAll({270, 480}), nullptr);
  img->raycastTarget = true;
  img->gameObject()->SetActive(false);
  EXPECT_EQ(Canvas::RaycastAll({270, 480}), nullptr);
}

TEST_F(UiLayoutTest, RectMaskClipsItsSubtree) {
  Image* view = Panel("view", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color{0.2f, 0.2f, 0.2f, 1});
  // The mask takes its owner's rectangle, x 220 to 320 and y 430 to 530. The child reaches from
  // 120 to 420 but may show only within that range.
  view->gameObject()->AddComponent<RectMask2D>();
  Panel("wide", view->transform(), {0.5f, 0.5f}, {0, 0}, {300, 40}, Color{1, 1, 0, 1});
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 270, 480), 255, 255, 0));
  EXPECT_TRUE(Near(At(f, 310, 480), 255, 255, 0));
  EXPECT_TRUE(Near(At(f, 330, 480), 0, 0, 0)) << Describe(At(f, 330, 480));  // outside the mask
  // Inside the mask but above the 40-pixel-high child, so the view's own grey shows: 0.2 * 255 =
  // 51.
  EXPECT_TRUE(Near(At(f, 270, 520), 51, 51, 51));
  // Hits outside the mask do not reach the clipped child.
  EXPECT_EQ(Canvas::RaycastAll({330, 480}), nullptr);
  // The child is drawn over the view, so it takes the hit where both lie under the point.
  EXPECT_EQ(Canvas::RaycastAll({300, 480}), World::Instance().Find("wide"));
}

/// 30×30 texture: 10-pixel corners red, edges green, centre blue.
void NineTexture(const std::string& name) {
  // Four bytes per pixel, in the order red, green, blue, alpha.
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // Each flag says whether the pixel is in an outer band of its axis. Both set is a corner (5,
      // 5), exactly one an edge (15, 5), and none the centre (15, 15). The pattern is symmetric,
      // so it looks the same whichever way the rows run.
      bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
      uint8_t* p = &px[(y * 30 + x) * 4];
      p[0] = ex && ey ? 255 : 0;
      p[1] = ex != ey ? 255 : 0;
      p[2] = !ex && !ey ? 255 : 0;
      p[3] = 255;
    }
  TextureCache::RegisterPixels(name, 30, 30, px.data(), 100);
}

TEST_F(UiLayoutTest, NineSlicedImageCornersKeepTheirSize) {
  NineTexture("nine");
  engine::Sprite s = engine::Sprite::FromTexture("nine");
  s.border = {10, 10, 10, 10};
  // Anchor and pivot are the bottom-left, so that corner stays at (100, 100) when the size changes
  // and the probes can be counted from it.
  Image* img = Panel("panel", nullptr, {0, 0}, {100, 100}, {200, 80}, Color::White());
  img->SetSprite(s);
  img->type = ImageType::Sliced;
  // Two sizes with different proportions, since a corner that scaled with the rectangle would move
  // the colour borders between them.
  for (Vector2 size : {Vector2{200, 80}, Vector2{330, 240}}) {
    img->rectTransform()->SetSizeDelta(size);
    FramePixels f = Renderer::Capture();
    float x0 = 100, y0 = 100, x1 = 100 + size.x, y1 = 100 + size.y;
    EXPECT_TRUE(Near(At(f, x0 + 5, y0 + 5), 255, 0, 0)) << Describe(At(f, x0 + 5, y0 + 5));
    EXPECT_TRUE(Near(At(f, x1 - 5, y1 - 5), 255, 0, 0));
    // 14 is just past the 10-pixel corner. Had the texture been stretched over a width of 200, the
    // corner would be about 67 wide and this point red.
    EXPECT_TRUE(Near(At(f, x0 + 14, y0 + 5), 0, 255, 0)) << Describe(At(f, x0 + 14, y0 + 5));
    EXPECT_TRUE(Near(At(f, x1 - 5, (y0 + y1) / 2), 0, 255, 0));
    EXPECT_TRUE(Near(At(f, x0 + 14, y0 + 14), 0, 0, 255));
    EXPECT_TRUE(Near(At(f, (x0 + x1) / 2, (y0 + y1) / 2), 0, 0, 255));
  }
  // A simple image of the same sprite stretches its corners instead.
  img->type = ImageType::Simple;
  FramePixels f = Renderer::Capture();
  // The size is still 330 x 240 from the loop's last pass. Stretched, a third of each side is
  // corner, 110 x 80, so (60, 30) is red; sliced, it would be blue.
  EXPECT_TRUE(Near(At(f, 100 + 60, 100 + 30), 255, 0, 0));
}

TEST_F(UiLayoutTest, ASlicedImageSmallerThanItsBordersShrinksItsCornersTogether) {
  NineTexture("nine");
  engine::Sprite s = engine::Sprite::FromTexture("nine");
  s.border = {10, 10, 10, 10};
  Image* img = Panel("small", nullptr, {0, 0}, {100, 100}, {40, 12}, Color::White());
  img->SetSprite(s);
  // The borders need 20 in each direction and the height is 12, so the factor is 12 / 20 = 0.6. It
  // applies to the width as well, although 40 would have had room for full corners.
  img->type = ImageType::Sliced;
  // 40 x 12: corners 6 x 6 (one factor for both directions), the top and bottom edges run between them.
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 103, 103), 255, 0, 0)) << Describe(At(f, 103, 103));
  EXPECT_TRUE(Near(At(f, 137, 109), 255, 0, 0));
  // With corners 6 wide the bottom edge starts at 106. A corner left at 10 would reach 110 and
  // make this point red, as it would the one at 132 on the right.
  EXPECT_TRUE(Near(At(f, 108, 103), 0, 255, 0)) << Describe(At(f, 108, 103));
  EXPECT_TRUE(Near(At(f, 132, 109), 0, 255, 0));
  // The two rows of corners use up the whole height, 6 + 6 = 12, so the middle shows the top
  // edge's green and no blue centre.
  EXPECT_TRUE(Near(At(f, 120, 109), 0, 255, 0));
  EXPECT_TRUE(Near(At(f, 120, 114), 0, 0, 0));
  EXPECT_TRUE(Near(At(f, 97, 103), 0, 0, 0));

  // 8 x 8: four 4-pixel corners, nothing spills out of the rectangle.
  img->rectTransform()->SetSizeDelta({8, 8});
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 102, 102), 255, 0, 0));
  EXPECT_TRUE(Near(At(f, 106, 106), 255, 0, 0));
  EXPECT_TRUE(Near(At(f, 102, 106), 255, 0, 0));
  // Looks 2 and 5 pixels beyond each side, for example at 110 and 113 on the right and 98 and 95
  // on the left. The background is black, so any overhang would show.
  for (float d : {2.0f, 5.0f}) {
    EXPECT_TRUE(Near(At(f, 108 + d, 102), 0, 0, 0)) << d << " " << Describe(At(f, 108 + d, 102));
    EXPECT_TRUE(Near(At(f, 100 - d, 106), 0, 0, 0)) << d;
    EXPECT_TRUE(Near(At(f, 102, 108 + d), 0, 0, 0)) << d;
    EXPECT_TRUE(Near(At(f, 106, 100 - d), 0, 0, 0)) << d;
  }
}

TEST_F(UiLayoutTest, ASlicedImageAtFractionalPlacesHasNoSeamsBetweenItsSlices) {
  // With one colour throughout, the slices cannot be told apart, and any pixel that is not white
  // is a gap with the black background showing through.
  rendertest::SolidTexture("solid", 30, 30, 255, 255, 255);
  engine::Sprite s = engine::Sprite::FromTexture("solid");
  s.border = {10, 10, 10, 10};
  // Slice edges at fractional pixels on both axes, where a renderer that cuts each piece on its own leaves gaps.
  for (Vector2 pos : {Vector2{100.4f, 100.4f}, Vector2{100.7f, 100.2f}, Vector2{100.5f, 100.5f}}) {
    Image* img = Panel("solid", nullptr, {0, 0}, pos, {57.3f, 61.7f}, Color::White());
    img->SetSprite(s);
    img->type = ImageType::Sliced;
    FramePixels f = Renderer::Capture();
    // Column 130 runs through the middle slices and so crosses both horizontal cuts, near y 110
    // and 152 at the first position. The range stops short of the outer edges, whose pixels are
    // partly covered.
    for (int y = 102; y <= 160; ++y)
      EXPECT_TRUE(Near(At(f, 130, static_cast<float>(y)), 255, 255, 255))
          << "row " << y << " at " << pos.x << "," << pos.y << ": " << Describe(At(f, 130, static_cast<float>(y)));
    // Row 130 does the same for the two vertical cuts. The narrowest right edge is 100.4 + 57.3 =
    // 157.7, hence the stop at 156.
    for (int x = 102; x <= 156; ++x)
      EXPECT_TRUE(Near(At(f, static_cast<float>(x), 130), 255, 255, 255))
          << "column " << x << " at " << pos.x << "," << pos.y << ": " << Describe(At(f, static_cast<float>(x), 130));
    // Removed before the next pass, because a white panel left behind would show through the next
    // one's gaps and hide them.
    GameObject::DestroyImmediate(img->gameObject());
  }
}

TEST_F(UiLayoutTest, FilledImagesShowTheirFillAmount) {
  Image* bar = Panel("bar", nullptr, {0, 0}, {100, 100}, {200, 50}, Color{0, 1, 0, 1});
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  // A quarter of 200 is 50 pixels: x 100 to 150 from the left, or 250 to 300 once the origin is
  // the right side.
  bar->fillAmount = 0.25f;
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 140, 125), 0, 255, 0));
  EXPECT_TRUE(Near(At(f, 160, 125), 0, 0, 0)) << Describe(At(f, 160, 125));
  bar->fillOrigin = 1;  // from the right
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 140, 125), 0, 0, 0));
  EXPECT_TRUE(Near(At(f, 280, 125), 0, 255, 0));

  // Radial from the top, clockwise, a quarter: the top-right quadrant.
  rendertest::SolidTexture("white", 16, 16, 255, 255, 255);
  // The square spans x 100 to 300 and y 300 to 500 with its centre at (200, 400). The probes at 50
  // pixels from the centre each lie in the middle of one quadrant.
  Image* dial = Panel("dial", nullptr, {0, 0}, {100, 300}, {200, 200}, Color{1, 1, 1, 1});
  dial->SetSprite(engine::Sprite::FromTexture("white"));
  dial->type = ImageType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = 2;
  dial->fillAmount = 0.25f;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 250, 450), 255, 255, 255)) << Describe(At(f, 250, 450));
  EXPECT_TRUE(Near(At(f, 290, 490), 255, 255, 255));  // the corner is filled, not cut by a chord
  EXPECT_TRUE(Near(At(f, 150, 450), 0, 0, 0));
  EXPECT_TRUE(Near(At(f, 250, 350), 0, 0, 0));
  dial->fillClockwise = false;  // anticlockwise from the top: top-left
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 150, 450), 255, 255, 255));
  EXPECT_TRUE(Near(At(f, 250, 450), 0, 0, 0));
  // Probes the point that was lit a moment ago, so an empty fill must leave nothing behind, not
  // even a thin wedge.
  dial->fillAmount = 0;
  f = Renderer::Capture();
  EXPECT_TRUE(Near(At(f, 150, 450), 0, 0, 0));
}

/// Sum of (r, g, b) weights of lit pixels in a screen box, and their mean x.
struct Ink {
  // Counts of pixels. Red and white are subsets of lit, and a lit pixel of another tint adds to
  // neither.
  int lit = 0, red = 0, white = 0;
  float meanX = 0;
};
// Scans the box with its right and upper limits left out. It does no bounds check, so the box has
// to lie within the frame.
Ink Measure(const FramePixels& f, float x0, float y0, float x1, float y1) {
  Ink ink;
  double sx = 0;
  for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
    for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
      // The frame stores its top row first while y here counts from the bottom, so y = 0 reads row
      // height - 1.
      Color c = f.At(x, f.height - 1 - y);
      // Channels run from 0 to 1, so this drops the background and the faint rims of glyphs: a
      // grey of 0.1 adds up to 0.3 and is skipped.
      if (c.r + c.g + c.b < 0.6f) continue;
      ++ink.lit;
      sx += x;
      if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) ++ink.red;
      if (c.r > 0.7f && c.g > 0.7f && c.b > 0.7f) ++ink.white;
    }
  // A box without ink gives 0 instead of a division by zero.
  ink.meanX = ink.lit ? static_cast<float>(sx / ink.lit) : 0;
  return ink;
}

TEST_F(UiLayoutTest, TextLabelsDrawAlignedColouredAndRich) {
  // Without a font there are no glyphs to measure, so the test is skipped, not failed.
  if (!Font::Available()) GTEST_SKIP() << "no DejaVu font installed";
  GameObject* g = RectTransform::Create("label", canvasObject->transform());
  RectTransform::Of(g)->Place({0, 0}, {20, 400}, {500, 60});
  auto* t = g->AddComponent<Text>();
  t->text = "HELLO";
  t->fontSize = 40;
  t->alignment = TextAnchor::MiddleLeft;
  FramePixels f = Renderer::Capture();
  // The same box as the label's rectangle, whose middle is x 270. Ink centred below 200 is clearly
  // to the left, and above 340 clearly to the right.
  Ink left = Measure(f, 20, 400, 520, 460);
  EXPECT_GT(left.lit, 200);
  EXPECT_GT(left.white, 100);
  EXPECT_LT(left.meanX, 200);
  t->alignment = TextAnchor::MiddleRight;
  f = Renderer::Capture();
  Ink right = Measure(f, 20, 400, 520, 460);
  EXPECT_GT(right.meanX, 340);
  // Rich text colours a run; the rest keeps the label's colour.
  t->text = "<color=#ff0000>RED</color> WHITE";
  t->alignment = TextAnchor::MiddleCenter;
  f = Renderer::Capture();
  Ink rich = Measure(f, 20, 400, 520, 460);
  EXPECT_GT(rich.red, 50);
  EXPECT_GT(rich.white, 50);
  EXPECT_EQ(Measure(f, 20, 400, 520, 460).lit, rich.lit);
  // Wrapping in a narrow box makes the text taller than one line.
  RectTransform::Of(g)->SetSizeDelta({120, 60});
  t->text = "one two three four";
  Vector2 pref = t->preferredSize();
  // The font size is still 40, so a height above 80 needs more than one line. The width may exceed
  // the 120-unit box by 1 for rounding.
  EXPECT_GT(pref.y, 80);
  EXPECT_LE(pref.x, 121);

  // Best fit shrinks a long label into its box instead of spilling out.
  RectTransform::Of(g)->Place({0, 0}, {100, 600}, {200, 40});
  t->text = "A rather long caption";
  t->fontSize = 60;
  // With wrapping off, the long line has to run out past the sides of its box.
  t->wrap = false;
  t->alignment = TextAnchor::MiddleCenter;
  f = Renderer::Capture();
  // This larger box contains the label's box, so its count less the inner one is the ink that
  // spilled out.
  Ink spilled = Measure(f, 0, 560, 540, 680);
  Ink inside = Measure(f, 100, 600, 300, 640);
  EXPECT_GT(spilled.lit, inside.lit + 50);
  t->bestFit = true;
  f = Renderer::Capture();
  spilled = Measure(f, 0, 560, 540, 680);
  inside = Measure(f, 100, 600, 300, 640);
  // Needed beside the equality below, which would also hold if best fit drew nothing at all.
  EXPECT_GT(inside.lit, 100);
  EXPECT_EQ(spilled.lit, inside.lit);
}

}  // namespace
