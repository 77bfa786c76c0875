/*
 * Shows one saved quest, looked up by index at each use, so the row reads current progress and an
 * index past the list draws nothing. Draw runs on enable, after a successful claim and when an
 * event names this row's quest type.
 */
#include "game/daily_quests/daily_quest_scroll_item.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/haptics.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"

namespace game {
namespace {
// The pointer leads into the save's own vector, so use it at once and do not keep it across
// changes to the list.
const DailyQuestModule* QuestAt(size_t i) {
  const std::vector<DailyQuestModule>& q = GameManager::dataSave().DailyQuests;
  return i < q.size() ? &q[i] : nullptr;
}
}  // namespace

bool DailyQuestScrollItem::Complete() const {
  const DailyQuestModule* q = QuestAt(index);
  return q && q->progress >= q->require;
}

bool DailyQuestScrollItem::Claimed() const {
  const DailyQuestModule* q = QuestAt(index);
  return q && q->claimed;
}

void DailyQuestScrollItem::Draw() {
  const DailyQuestModule* q = QuestAt(index);
  if (!q) return;
  // The state picks the controls: 3 of 5 shows go-to with the bar at 0.6, 5 of 5 shows claim, and
  // a claimed complete quest shows the tick and the dimming. A requirement of 0 counts as complete
  // with a full bar.
  const bool complete = q->progress >= q->require;
  if (tMission) tMission->text = LocalizeManager::GetText(DailyQuestTypeText(q->questType), q->require);
  if (tProgress) tProgress->text = std::to_string(q->progress) + "/" + std::to_string(q->require);
  if (iProgress)
    iProgress->fillAmount = q->require > 0 ? std::clamp(static_cast<float>(q->progress) / q->require, 0.0f, 1.0f) : 1;
  if (tReward) tReward->text = "x" + std::to_string(q->reward);
  if (bClaim) bClaim->gameObject()->SetActive(complete && !q->claimed);
  if (tick) tick->SetActive(complete && q->claimed);
  if (dimGroup) dimGroup->gameObject()->SetActive(complete && q->claimed);
  if (bGoTo) bGoTo->gameObject()->SetActive(!complete && !q->claimed);
}

void DailyQuestScrollItem::OnClickClaim() {
  Haptics::Tap();
  // A refused claim leaves the row as it was.
  if (DailyQuestManager::ClaimQuest(index)) Draw();
}

void DailyQuestScrollItem::OnClickGoTo() {
  Haptics::Tap();
  const DailyQuestModule* q = QuestAt(index);
  if (q && goTo) goTo(q->questType);
}

void DailyQuestScrollItem::OnEnable() {
  // Enabling can happen many times, so the handle guards against a second subscription. It lasts
  // until OnDestroy, so a disabled row still follows its quest.
  if (!m_change)
    m_change = DailyQuestManager::OnDailyQuestValueChange.Subscribe([this](DailyQuestType type) {
      const DailyQuestModule* q = QuestAt(index);
      if (!q || q->questType != type) return;
      engine::Log::Diagnostic("Tăng giá trị");
      Draw();
    });
  Draw();
}

void DailyQuestScrollItem::OnDestroy() { DailyQuestManager::OnDailyQuestValueChange.Unsubscribe(m_change); }

}  // namespace game
