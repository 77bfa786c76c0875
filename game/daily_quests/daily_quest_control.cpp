/*
 * Keeps the quests page in step with the saved quests and the badge count. Start subscribes to the
 * badge, chest and quest events, makes the rows and draws once; later events call Draw, which
 * refreshes the totals and ends in Order. Order sorts by moving the rows' transforms among the
 * content's children and then places them by child position, while the rows list keeps creation
 * order.
 */
#include "game/daily_quests/daily_quest_control.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/routine/routines.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/daily_quests/daily_quest_scroll_item.h"
#include "game/daily_quests/daily_quest_target_ui.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {

void DailyQuestControl::Start() {
  m_item = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
    if (n == ItemName::DAILY_QUEST_BADGE) Draw();
  });
  m_chest = DailyQuestManager::OnClaimTargetChest.Subscribe([this](int) { Draw(); });
  // A quest finishing moves its row to the front.
  m_quest = DailyQuestManager::OnDailyQuestValueChange.Subscribe([this](DailyQuestType) { Draw(); });
  const size_t n = GameManager::dataSave().DailyQuests.size();
  for (size_t i = 0; i < n && makeRow && content; ++i) {
    DailyQuestScrollItem* row = makeRow(content);
    if (!row) continue;
    // The index is the quest's place in the save, not in rows; the two differ once makeRow has
    // returned null for a quest.
    row->index = i;
    row->goTo = goTo;
    row->Draw();
    rows.push_back(row);
  }
  m_created = true;
  Draw();
  ScrollToTopSoon();
}

// The pending call is cancelled by name before a new one is set, so reopening quickly leaves a
// single scroll.
void DailyQuestControl::ScrollToTopSoon() {
  if (!scroll) return;
  // A frame later the rows have their places and the content its height.
  engine::Routines::CancelInvoke(this, "scroll_top");
  engine::Routines::Invoke(this, 0.01f, [this] { scroll->SetNormalizedPosition({0, 1}); }, "scroll_top");
}

void DailyQuestControl::OnEnable() {
  // If the page is enabled before Start has made the rows, there is nothing to draw yet; Start
  // does the first draw itself.
  if (!m_created) return;
  for (DailyQuestScrollItem* r : rows) r->Draw();
  Draw();
  ScrollToTopSoon();
}

void DailyQuestControl::OnDestroy() {
  ItemManager::OnItemValueChanged.Unsubscribe(m_item);
  DailyQuestManager::OnClaimTargetChest.Unsubscribe(m_chest);
  DailyQuestManager::OnDailyQuestValueChange.Unsubscribe(m_quest);
}

void DailyQuestControl::Draw() {
  const int badges = ItemManager::GetItemValue(ItemName::DAILY_QUEST_BADGE);
  int total = 0;
  // The bar is full when the badges equal the rewards of all quests together: rewards 10, 20 and
  // 30 with 15 badges fill 0.25. Negative rewards count as zero.
  for (const DailyQuestModule& q : GameManager::dataSave().DailyQuests) total += std::max(q.reward, 0);
  if (tBadge) tBadge->text = std::to_string(badges);
  if (iBadgeBar) iBadgeBar->fillAmount = total > 0 ? std::clamp(static_cast<float>(badges) / total, 0.0f, 1.0f) : 0;
  for (DailyQuestTargetUI* c : chests)
    if (c) c->Draw(badges);
  Order();
}

void DailyQuestControl::Order() {
  if (!content) return;
  // Visited in creation order: claimed rows go to the end, complete unclaimed rows to the front.
  for (DailyQuestScrollItem* r : rows) {
    // Each complete row goes in at the front, so later ones land above earlier ones. From A, B, C,
    // D with A claimed and B and D complete, the result is D, B, C, A.
    if (r->Claimed()) r->transform()->SetAsLastSibling();
    else if (r->Complete()) r->transform()->SetSiblingIndex(0);
  }
  // Only children with a rect take a place, so others leave no gap. At a height of 170 the third
  // row sits at -340 and three rows make the content 510 tall.
  int place = 0;
  for (int i = 0; i < content->childCount(); ++i)
    if (auto* r = engine::ui::RectTransform::Of(content->GetChild(i)->gameObject()))
      r->SetAnchoredPosition({0, -rowHeight * static_cast<float>(place++)});
  // The content is as tall as its rows, so the scroll view knows how far it may move.
  if (auto* box = engine::ui::RectTransform::Of(content->gameObject()))
    box->SetSizeDelta({box->sizeDelta().x, std::max(rowHeight * static_cast<float>(place), 1.0f)});
}

void DailyQuestControl::RaiseTest(int id) {
  // The named type is the upper limit, so a type numbered above it is refused.
  if (id < 0 || id > static_cast<int>(DailyQuestType::WIN_X_GAMES_IN_A_ROW)) {
    engine::Log::Warning("DailyQuestControl: no quest type " + std::to_string(id));
    return;
  }
  DailyQuestManager::RaiseDailyQuestValue(static_cast<DailyQuestType>(id), 1);
}

std::vector<DailyQuestScrollItem*> DailyQuestControl::RowsInOrder() const {
  std::vector<DailyQuestScrollItem*> out;
  if (!content) return out;
  // Children that are not in rows are skipped.
  for (int i = 0; i < content->childCount(); ++i)
    for (DailyQuestScrollItem* r : rows)
      if (r->transform() == content->GetChild(i)) out.push_back(r);
  return out;
}

}  // namespace game
