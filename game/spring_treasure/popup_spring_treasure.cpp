/*
 * Shows a run of consecutive ladder steps, beginning with the next one to take, in a fixed set of
 * slots. Start draws them at rest and subscribes to the manager's reward event, which redraws them
 * with the advance animation; OnDestroy unsubscribes because the callback captures the popup.
 * InitItems sets the final layout first, then moves the items back and tweens them into place, so
 * skipping the animation leaves a correct display.
 */
#include "game/spring_treasure/popup_spring_treasure.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/spring_treasure/spring_treasure_item.h"
#include "game/spring_treasure/spring_treasure_manager.h"

namespace game {
namespace {
void Place(SpringTreasureItem* item, engine::Vector2 at) {
  if (auto* r = engine::ui::RectTransform::Of(item->gameObject())) r->SetAnchoredPosition(at);
}
}  // namespace

void POPUP_SPRING_TREASURE::Start() {
  InitItems(false);
  m_reward = SpringTreasureManager::OnRewardItem().Subscribe([this](int) {
    // Raised after the manager's own listener (it subscribed first), so the next step has moved on.
    InitItems(true);
  });
}

void POPUP_SPRING_TREASURE::OnDestroy() { SpringTreasureManager::OnRewardItem().Unsubscribe(m_reward); }

void POPUP_SPRING_TREASURE::InitItems(bool anim) {
  const SpringTreasureManager* manager = SpringTreasureManager::InstanceIfAny();
  const std::vector<SpringTreasureDataModule> ladder =
      manager ? manager->data.Datas : SpringTreasureRewardDatabase::DefaultLadder();
  const int next = SpringTreasureManager::CurrentID();
  // Everything is hidden first because the loop below stops at the first missing step or empty
  // slot, leaving later slots untouched.
  for (SpringTreasureItem* item : Items)
    if (item) item->gameObject()->SetActive(false);
  int shown = 0;
  for (size_t k = 0; k < Items.size(); ++k) {
    const int s = next + static_cast<int>(k);
    // With ten steps, next at 8 and four slots, the first two slots show steps 8 and 9 and the
    // third ends the loop.
    if (s < 0 || static_cast<size_t>(s) >= ladder.size() || !Items[k]) break;
    Items[k]->gameObject()->SetActive(true);
    Items[k]->Show(s, ladder[static_cast<size_t>(s)], next);
    if (k < AllItemsPos.size()) Place(Items[k], AllItemsPos[k]);
    // An earlier advance may have left this item at scale zero or partway through growing.
    Items[k]->transform()->SetLocalScale({1, 1, 1});
    ++shown;
  }
  if (!anim || AllItemsPos.empty()) return;
  // The step just taken shrinks away at the top slot.
  const int taken = next - 1;
  // next has already moved on, so the step just paid is the one before it. The same item is reused
  // for each advance, so its scale is restored before shrinking.
  if (itPrefab && taken >= 0 && static_cast<size_t>(taken) < ladder.size()) {
    itPrefab->gameObject()->SetActive(true);
    itPrefab->Show(taken, ladder[static_cast<size_t>(taken)], next);
    Place(itPrefab, AllItemsPos[0]);
    itPrefab->transform()->SetLocalScale({1, 1, 1});
    SpringTreasureItem* copy = itPrefab;
    engine::Tweens::Scale(copy->transform(), 0.0f, kAdvanceSeconds)
        ->OnComplete([copy] { copy->gameObject()->SetActive(false); });
  }
  // Every shown step rises from the slot below; the last one grows in where it stands.
  for (int k = 0; k < shown; ++k) {
    SpringTreasureItem* item = Items[static_cast<size_t>(k)];
    const size_t from = static_cast<size_t>(k) + 1;
    // With three steps shown, the first two start at slots 1 and 2 and move to 0 and 1, while the
    // third grows from zero in slot 2.
    if (from < AllItemsPos.size() && k + 1 < shown) {
      Place(item, AllItemsPos[from]);
      if (auto* r = engine::ui::RectTransform::Of(item->gameObject()))
        engine::Tweens::AnchorMove(r, AllItemsPos[static_cast<size_t>(k)], kAdvanceSeconds);
    } else {
      item->transform()->SetLocalScale({0, 0, 0});
      engine::Tweens::Scale(item->transform(), 1.0f, kAdvanceSeconds);
    }
  }
}

}  // namespace game
