/*
 * Fills the tower popup with its floors, then lays out the content's children by hand, bottom up,
 * and sizes the content to their summed height.
 */
#include "game/win_streak/popup_win_streak.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/win_streak/tower_segment.h"

namespace game {

void POPUP_WIN_STREAK::Awake() {
  if (!content || !towerPrefab) return;
  for (int level = 1; level <= kFloors; ++level) {
    TowerSegment* segment = towerPrefab();
    if (!segment) continue;
    segment->transform()->SetParent(content, false);
    // The new floor already counts as a child here. With two roof pieces, floor 1 sees 3 children
    // and gets index 0, floor 2 sees 4 and gets index 1.
    segment->transform()->SetSiblingIndex(std::max(content->childCount() - 3, 0));
    towerSegments.push_back(segment);
    segment->SetLevel(level);
  }
  // Floor 1 at the bottom, the roof pieces (the last two children) on top.
  auto* box = engine::ui::RectTransform::Of(content->gameObject());
  if (!box) return;
  float y = 0;
  for (int i = 0; i < content->childCount(); ++i) {
    auto* r = engine::ui::RectTransform::Of(content->GetChild(i)->gameObject());
    if (!r) continue;
    r->SetAnchors({0.5f, 0}, {0.5f, 0});
    r->SetPivot({0.5f, 0});
    r->SetAnchoredPosition({0, y});
    y += r->sizeDelta().y;
  }
  box->SetSizeDelta({box->sizeDelta().x, y});
}

}  // namespace game
