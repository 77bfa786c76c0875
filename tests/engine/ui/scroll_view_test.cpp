#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Image = engine::ui::Image;

/// A 400 × 300 viewport at the screen centre holding three pages side by side (or stacked).
class ScrollViewTest : public uitest::UiTest {
 protected:
  void Build(bool horizontal) {
    Image* view = Panel("view", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 300}, Color{0.1f, 0.1f, 0.1f, 1});
    view->gameObject()->AddComponent<RectMask2D>();
    GameObject* c = RectTransform::Create("content", view->transform());
    content = RectTransform::Of(c);
    if (horizontal) {
      content->SetAnchors({0, 0.5f}, {0, 0.5f});
      content->SetPivot({0, 0.5f});
      content->SetSizeDelta({1200, 300});
      content->SetAnchoredPosition({0, 0});
    } else {
      content->SetAnchors({0.5f, 1}, {0.5f, 1});
      content->SetPivot({0.5f, 1});
      content->SetSizeDelta({400, 900});
      content->SetAnchoredPosition({0, 0});
    }
    for (int i = 0; i < 3; ++i) {
      Vector2 at = horizontal ? Vector2{400.0f * i, 0} : Vector2{0, -300.0f * i};
      Image* page = Panel("page" + std::to_string(i), c->transform(), {0, 1}, {0, 0}, {400, 300},
                          Color{0.3f * i, 0.5f, 0.2f, 1});
      page->rectTransform()->SetPivot({0, 1});
      page->rectTransform()->SetAnchoredPosition(at);
    }
    scroll = view->gameObject()->AddComponent<ScrollView>();
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    scroll->snapToPages = true;
    Frames(1);
  }
  /// A drag through the input path: down, `steps` moves of `delta`, one frame each, then up.
  void Drag(Vector2 from, Vector2 delta, int steps) {
    Input::InjectPointerDown(from);
    Frames(1);
    Vector2 p = from;
    for (int i = 0; i < steps; ++i) {
      p += delta;
      Input::InjectPointerMove(p);
      Frames(1);
    }
    Input::InjectPointerUp(p);
    Frames(1);
  }
  RectTransform* content = nullptr;
  ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, ADragPastHalfAPageSnapsToTheNextPage) {
  Build(true);
  EXPECT_EQ(scroll->pageCount(), 3);
  EXPECT_EQ(scroll->currentPage(), 0);
  std::vector<int> pages;
  scroll->onPageChanged.Subscribe([&](int p) { pages.push_back(p); });
  // Slow drag of 240 units to the left over 40 frames (6 units per frame, well under a flick).
  Drag({400, 480}, {-6, 0}, 40);
  EXPECT_FALSE(scroll->dragging());
  Frames(30);
  EXPECT_EQ(scroll->currentPage(), 1);
  EXPECT_NEAR(content->anchoredPosition().x, -400, 1e-3f);
  EXPECT_EQ(pages, (std::vector<int>{1}));
  // A short slow drag falls back to the page it came from.
  Drag({400, 480}, {-3, 0}, 30);
  Frames(30);
  EXPECT_NEAR(content->anchoredPosition().x, -400, 1e-3f);
  // A quick short flick turns the page anyway.
  Drag({400, 480}, {-25, 0}, 3);
  Frames(30);
  EXPECT_EQ(scroll->currentPage(), 2);
  EXPECT_NEAR(content->anchoredPosition().x, -800, 1e-3f);
  // Past the last page it stays on the last page.
  Drag({400, 480}, {-25, 0}, 3);
  Frames(30);
  EXPECT_NEAR(content->anchoredPosition().x, -800, 1e-3f);
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));
  EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-5f);
  // Drawing follows: the third page is what the viewport shows.
  FramePixels f = Renderer::Capture();
  EXPECT_TRUE(rendertest::Near(At(f, 270, 480), 153, 128, 51)) << rendertest::Describe(At(f, 270, 480));
  scroll->ScrollToPage(0, false);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
}

TEST_F(ScrollViewTest, VerticalPagesStartAtTheTopAndButtonsInsideDoNotClickWhenDragged) {
  Build(false);
  int clicks = 0;
  GameObject* page0 = World::Instance().Find("page0");
  page0->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
  EXPECT_EQ(scroll->pageCount(), 3);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-5f);
  Drag({270, 400}, {0, 6}, 30);  // finger up 180: content scrolls down the list
  Frames(30);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(scroll->currentPage(), 1);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
  // A plain tap on a page button still clicks.
  scroll->ScrollToPage(0, false);
  Input::InjectTap({270, 480});
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, WithoutSnappingAFlickGlidesAndSlowsDown) {
  Build(true);
  scroll->snapToPages = false;
  Drag({400, 480}, {-20, 0}, 5);
  float released = -content->anchoredPosition().x;
  EXPECT_GE(released, 100);  // the finger moved it 100; the release frame already glides
  EXPECT_LT(released, 130);
  EXPECT_GT(scroll->velocity().x, 500) << scroll->velocity().x;
  Frames(10);
  float later = -content->anchoredPosition().x;
  EXPECT_GT(later, released + 50);
  Frames(240);
  float rest = -content->anchoredPosition().x;
  EXPECT_NEAR(scroll->velocity().x, 0, 1e-3f);
  Frames(10);
  EXPECT_FLOAT_EQ(-content->anchoredPosition().x, rest);
  EXPECT_LE(rest, 800);
  // Without inertia the content stops where the finger left it.
  scroll->inertia = false;
  scroll->SetNormalizedPosition({0, 0});
  Drag({400, 480}, {-20, 0}, 5);
  Frames(10);
  EXPECT_NEAR(-content->anchoredPosition().x, 100, 1e-3f);
}

}  // namespace
