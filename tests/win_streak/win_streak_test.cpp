// The win-streak tower: a hundred floors labelled 1..100, built under the roof pieces, floor 1 at the bottom.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/win_streak/popup_win_streak.h"
#include "game/win_streak/tower_segment.h"
#include "tests/engine/core/engine_test.h"

namespace {

class WinStreak : public enginetest::EngineTest {};

TEST_F(WinStreak, TheTowerHasAHundredFloorsInOrderUnderItsRoof) {
  engine::GameObject* root = engine::GameObject::Create("POPUP_WIN_STREAK");
  // The popup stays inactive until content and towerPrefab are set, since the checks expect the
  // tower to stand as soon as SetActive(true) returns.
  root->SetActive(false);
  engine::GameObject* content = engine::ui::RectTransform::Create("content", root->transform());
  // The starting height of 100 matters at the end: the final size is expected to be this 100 plus
  // the height of the floors.
  engine::ui::RectTransform::Of(content)->Place({0.5f, 0}, {}, {500, 100});
  for (const char* name : {"ledge", "roof"}) {
    engine::GameObject* cap = engine::ui::RectTransform::Create(name, content->transform());
    engine::ui::RectTransform::Of(cap)->Place({0.5f, 0}, {}, {300, 50});
  }
  auto* popup = root->AddComponent<game::POPUP_WIN_STREAK>();
  popup->content = content->transform();
  // The factory returns a new floor 120 high per call, with its label on the same object, so a
  // hundred floors add 100 × 120 = 12000 to the content.
  popup->towerPrefab = [] {
    engine::GameObject* o = engine::ui::RectTransform::Create("floor");
    engine::ui::RectTransform::Of(o)->Place({0.5f, 0}, {}, {400, 120});
    auto* seg = o->AddComponent<game::TowerSegment>();
    seg->tLevel = o->AddComponent<engine::ui::Text>();
    return seg;
  };
  root->SetActive(true);
  ASSERT_EQ(popup->towerSegments.size(), 100u);
  // A hundred floors plus the two caps made above, which started as children 0 and 1 and must end
  // up at 100 and 101.
  ASSERT_EQ(content->transform()->childCount(), 102);
  for (int i = 0; i < 100; ++i) {
    game::TowerSegment* s = popup->towerSegments[static_cast<size_t>(i)];
    EXPECT_EQ(s->Level(), i + 1);
    EXPECT_EQ(s->tLevel->text, std::to_string(i + 1));
    EXPECT_EQ(content->transform()->GetChild(i), s->transform()) << "floors keep their order";
  }
  EXPECT_EQ(content->transform()->GetChild(100)->gameObject()->name(), "ledge");
  EXPECT_EQ(content->transform()->GetChild(101)->gameObject()->name(), "roof");
  // Floor 1 stands at the bottom and every floor above the one before it.
  auto y = [&](int i) { return engine::ui::RectTransform::Of(content->transform()->GetChild(i)->gameObject())->anchoredPosition().y; };
  EXPECT_EQ(y(0), 0);
  EXPECT_EQ(y(1), 120);
  // Child 100 is the ledge, the first cap, so it rests on the top of floor 100 at 100 × 120.
  EXPECT_EQ(y(100), 12000);
  EXPECT_EQ(engine::ui::RectTransform::Of(content)->sizeDelta().y, 12000 + 100);
  EXPECT_EQ(popup->data.RewardData.size(), 10u);
}

}  // namespace
