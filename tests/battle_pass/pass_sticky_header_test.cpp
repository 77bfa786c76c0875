// The battle pass header stays on top of the scrolling cells: it moves into the fixed holder once the list has
// scrolled past the start mark, without a jump, and back into the list (first again) at the top; the fade image
// over it follows the scroll between the marks.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/battle_pass/pass_sticky_header.h"
#include "tests/engine/core/engine_test.h"

namespace {

using engine::ui::RectTransform;
using game::PassStickyHeader;

TEST(PassStickyHeaderFade, FollowsTheScrollBetweenTheMarksClamped) {
  struct Case {
    float position, start, end, alpha;
  };
  for (Case c : {Case{-50, 0, 160, 0}, Case{0, 0, 160, 0}, Case{40, 0, 160, 0.25f}, Case{160, 0, 160, 1},
                 Case{900, 0, 160, 1}, Case{150, 100, 200, 0.5f}, Case{5, 10, 10, 0}, Case{10, 10, 10, 1}}) {
    EXPECT_FLOAT_EQ(PassStickyHeader::FadeAlpha(c.position, c.start, c.end), c.alpha) << c.position;
  }
}

class StickyHeaderTest : public enginetest::EngineTest {};

TEST_F(StickyHeaderTest, TheHeaderSticksInTheHolderWhileTheListScrollsAndComesBackAtTheTop) {
  engine::GameObject* panel = RectTransform::Create("panel");
  RectTransform::Of(panel)->Place({0.5f, 0.5f}, {}, {920, 1600});
  engine::GameObject* view = RectTransform::Create("viewport", panel->transform());
  RectTransform::Of(view)->Place({0.5f, 1.0f}, {0, -50}, {920, 1200});
  RectTransform* list = RectTransform::Of(RectTransform::Create("content", view->transform()));
  list->Place({0.5f, 1.0f}, {}, {920, 3000});
  RectTransform* header = RectTransform::Of(RectTransform::Create("passHeader", list->transform()));
  header->Place({0.5f, 1.0f}, {}, {920, 360});
  RectTransform* cell = RectTransform::Of(RectTransform::Create("cell_0", list->transform()));
  cell->Place({0.5f, 1.0f}, {0, -370}, {900, 204});
  RectTransform* holder = RectTransform::Of(RectTransform::Create("headerHolder", panel->transform()));
  holder->Place({0.5f, 1.0f}, {0, -50}, {920, 360});
  auto* fade = RectTransform::Create("fade", header->transform())->AddComponent<engine::ui::Image>();
  auto* sticky = panel->AddComponent<PassStickyHeader>();
  sticky->header = header;
  sticky->list = list;
  sticky->holder = holder;
  sticky->fade = fade;
  sticky->startMark = 0;
  sticky->endMark = 160;
  Frames(1);
  EXPECT_FALSE(sticky->stuck());
  EXPECT_EQ(header->transform()->parent(), list->transform());
  const engine::Vector3 home = header->transform()->position();

  struct Step {
    float scrolled;
    bool stuck;
    float alpha;
  };
  for (Step s : {Step{40, true, 0.25f}, Step{400, true, 1}, Step{1200, true, 1}, Step{80, true, 0.5f},
                 Step{0, false, 0}}) {
    list->SetAnchoredPosition({0, s.scrolled});
    Frames(1);
    EXPECT_EQ(sticky->stuck(), s.stuck) << s.scrolled;
    EXPECT_EQ(header->transform()->parent(), (s.stuck ? holder : list)->transform()) << s.scrolled;
    EXPECT_FLOAT_EQ(fade->color.a, s.alpha) << s.scrolled;
    // Stuck or not, the header stays where it was drawn at the top of the list; the cells move under it.
    const engine::Vector3 at = header->transform()->position();
    EXPECT_NEAR(at.x, home.x, 0.01f) << s.scrolled;
    EXPECT_NEAR(at.y, home.y, 0.01f) << s.scrolled;
  }
  EXPECT_EQ(list->transform()->GetChild(0), header->transform()) << "back in the list, ahead of the cells";
  // The cells did move: the header holding still is the holder's doing, not a list that never scrolled.
  const float cellAtTop = cell->transform()->position().y;
  list->SetAnchoredPosition({0, 300});
  Frames(1);
  EXPECT_GT(cell->transform()->position().y, cellAtTop + 1);
}

}  // namespace
