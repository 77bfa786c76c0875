/*
 * Locks and unlocks a button as rewarded videos close and load. Awake subscribes to both static
 * events, OnEnable asks the installed question, and all of them go through SetLocked.
 */
#include "game/profile/reward_button_status.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

engine::Event<> RewardButtonStatus::OnRewardVideoLoaded;
engine::Event<> RewardButtonStatus::OnRewardVideoClosed;

std::function<bool()>& RewardButtonStatus::IsRewardVideoReady() {
  static std::function<bool()> ready;
  return ready;
}

void RewardButtonStatus::SetLocked(bool locked) {
  m_locked = locked;
  if (button != nullptr) button->SetInteractable(!locked);
  if (groupLock != nullptr) groupLock->SetActive(locked);
  for (engine::GameObject* object : ListObjectsInActiveWhenLock)
    if (object != nullptr) object->SetActive(!locked);
}

void RewardButtonStatus::Awake() {
  if (button == nullptr) button = gameObject()->GetComponent<engine::ui::Button>();
  // Both subscriptions last until OnDestroy, not OnDisable, so a disabled button still follows the
  // events.
  m_loaded = OnRewardVideoLoaded.Subscribe([this] { SetLocked(false); });
  m_closed = OnRewardVideoClosed.Subscribe([this] { SetLocked(true); });
}

void RewardButtonStatus::OnEnable() {
  const std::function<bool()>& ready = IsRewardVideoReady();
  // Only locks: when a video is ready, the state left by the last event or SetLocked call stays.
  if (!ready || !ready()) SetLocked(true);
}

void RewardButtonStatus::OnDestroy() {
  OnRewardVideoLoaded.Unsubscribe(m_loaded);
  OnRewardVideoClosed.Unsubscribe(m_closed);
  m_loaded = m_closed = 0;
}

}  // namespace game
