/*
 * Shows one badge-bar chest in one of three looks and pays it on a tap. Draw picks the look from
 * the badge count and the claimed record; each setter changes the flags, tint, tick and number
 * together and starts or stops the pulse. OnClick tests those flags before it looks at the live
 * record, so no tap pays until a draw has made the chest ready.
 */
#include "game/daily_quests/daily_quest_target_ui.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/haptics.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/item_manager.h"

namespace game {

void DailyQuestTargetUI::Start() {
  if (tValue) tValue->text = std::to_string(require);
}

void DailyQuestTargetUI::Draw(int badges) {
  if (badges < require) SetDark();
  else if (DailyQuestManager::IsClaimedTargetChest(id)) SetOpened();
  else SetReady();
}

void DailyQuestTargetUI::Pulse(bool on) {
  if (!iChest) return;
  engine::Transform* t = iChest->transform();
  // Redrawing a chest that is already ready leaves here, so its breathing is not restarted.
  if (on == m_pulsing) return;
  m_pulsing = on;
  engine::Tweens::Kill(t);
  // Killing the endless yoyo can leave the chest at any size up to 1.12, so the scale goes back to
  // 1.
  t->SetLocalScale({1, 1, 1});
  // A ready chest breathes so the eye finds it.
  if (on) engine::Tweens::Scale(t, 1.12f, 0.5f)->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void DailyQuestTargetUI::SetDark() {
  Pulse(false);
  isDark = true;
  isOpened = false;
  ChestStatus = 0;
  if (iChest) iChest->color = engine::Color(0.7f, 0.7f, 0.7f, 1);
  if (tick) tick->SetActive(false);
  if (tValue) tValue->gameObject()->SetActive(true);
}

void DailyQuestTargetUI::SetReady() {
  Pulse(true);
  isDark = false;
  isOpened = false;
  ChestStatus = 1;
  if (iChest) iChest->color = engine::Color::White();
  if (tick) tick->SetActive(false);
  if (tValue) tValue->gameObject()->SetActive(true);
}

void DailyQuestTargetUI::SetOpened() {
  Pulse(false);
  isDark = false;
  isOpened = true;
  ChestStatus = 2;
  if (iChest) iChest->color = engine::Color::White();
  if (tick) tick->SetActive(true);
  if (tValue) tValue->gameObject()->SetActive(false);
}

void DailyQuestTargetUI::OnClick() {
  Haptics::Tap();
  if (isDark || isOpened) return;
  // Re-checked against the record: a chest drawn ready before a day roll must not pay twice.
  if (DailyQuestManager::IsClaimedTargetChest(id) ||
      ItemManager::GetItemValue(ItemName::DAILY_QUEST_BADGE) < require)
    return;
  // A copy takes the chest as its icon; the icons in Rewards stay as they were set.
  std::vector<ItemRewardModule> rewards = Rewards;
  for (ItemRewardModule& r : rewards) r.iIcon = iChest;
  DailyQuestManager::ClaimTargetChest(id);
  ItemManager::RaiseItemWithEffect(rewards, nullptr, "Daily_Quest_Chest_" + std::to_string(id),
                                   ItemSourceType::Open_Chest);
}

}  // namespace game
