/*
 * Numbers its buttons by list position and switches tabs by giving each button its new status,
 * which starts the slides. Start must run before any switch, since buttons get their id and
 * control there.
 */
#include "game/frontend/tab_control.h"

#include "engine/core/game_object.h"
#include "game/frontend/haptics.h"
#include "game/frontend/tab_button.h"

namespace game {

void TabControl::Start() {
  for (size_t i = 0; i < TabButtons.size(); ++i) {
    TabButton* b = TabButtons[i];
    b->id = static_cast<int>(i);
    b->tabControl = this;
  }
  FromID = ToID = StartTabID;
  // The start tab shows at once; the others are simply hidden.
  for (TabButton* b : TabButtons) {
    bool on = b->id == StartTabID;
    if (b->TabContent) b->TabContent->SetActive(on);
    b->SetStatus(on ? TabButtonStatus::Show : TabButtonStatus::Hide);
  }
  LockSwitchTab = false;
}

void TabControl::ShowTab(int id) {
  Haptics::Tap();
  ShowTab(id, {});
}

void TabControl::ShowTab(int id, const std::function<void()>& onComplete) {
  // A request refused here also drops its callback and leaves FromID and ToID alone.
  if (LockSwitchTab) return;
  FromID = ToID;
  ToID = id;
  for (TabButton* b : TabButtons) {
    b->SetStatus(b->id == id ? TabButtonStatus::Show : TabButtonStatus::Hide);
    if (b->id == id && SetSiblingLastWhenShow) b->transform()->SetAsLastSibling();
  }
  // Both notices go out without waiting for the slides, and also when the shown tab is chosen
  // again.
  if (onComplete) onComplete();
  onShowTabComplete.Raise(id);
}

engine::GameObject* TabControl::GetTabContent(int id) const {
  for (TabButton* b : TabButtons)
    if (b->id == id) return b->TabContent;
  return nullptr;
}

}  // namespace game
