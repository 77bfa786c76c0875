/*
 * Holds the asker's callback in one static slot while the popup is open. The allow, later and
 * close paths all go through Answer, which empties the slot.
 */
#include "game/frontend/popup_notification.h"

#include "engine/core/log.h"
#include "game/frontend/popup_manager.h"

namespace game {
namespace {
std::function<void(std::optional<bool>)>& Pending() {
  static std::function<void(std::optional<bool>)> pending;
  return pending;
}
}  // namespace

void POPUP_NOTIFICATION::Ask(std::function<void(std::optional<bool> granted)> onAnswer) {
  Pending() = std::move(onAnswer);
  PopupManager::ShowPopup(PopupName::POPUP_NOTIFICATION, PopupManager::kDefaultFade, {}, [] {
    // No dialog in this build: the question stays open for a later run.
    engine::Log::Warning("POPUP_NOTIFICATION: the permission popup could not be shown");
    std::function<void(std::optional<bool>)> answer = std::move(Pending());
    Pending() = nullptr;
    if (answer) answer(std::nullopt);
  });
}

void POPUP_NOTIFICATION::Answer(bool granted) {
  // The slot is emptied before the callback runs, so a second answer finds nothing to call and the
  // callback may Ask again.
  std::function<void(std::optional<bool>)> answer = std::move(Pending());
  Pending() = nullptr;
  // Calls the base version by name, since this class's Close would lead back into Answer.
  PopupBase::Close();
  if (answer) answer(granted);
}

void POPUP_NOTIFICATION::OnClickAllow() { Answer(true); }
void POPUP_NOTIFICATION::OnClickLater() { Answer(false); }
void POPUP_NOTIFICATION::Close() { Answer(false); }

}  // namespace game
