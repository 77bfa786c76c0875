/*
 * Slides a tab's page in or out when its status changes. A tap only asks the control, which must
 * set FromID and ToID before it calls SetStatus, because the slide directions are taken from them.
 */
#include "game/frontend/tab_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/frontend/tab_control.h"

namespace game {

// With a 1080 by 1920 reference, a 1440 by 1920 screen gives 1440, while 1080 by 2400 gives 1080.
float TabButton::CanvasWidth(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight) {
  if (screenWidth / referenceWidth > screenHeight / referenceHeight)
    return screenWidth / (screenHeight / referenceHeight);
  return referenceWidth;
}

void TabButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick.Subscribe([this] { OnClick(); });
}

void TabButton::OnClick() {
  if (tabControl) tabControl->ShowTab(id);
}

void TabButton::SetStatus(TabButtonStatus status) {
  if (status == m_status) return;
  m_status = status;
  if (status == TabButtonStatus::Show) Show();
  else Hide();
}

void TabButton::Show() {
  if (!TabContent) return;
  TabContent->SetActive(true);
  engine::Transform* t = TabContent->transform();
  if (!tabControl) {
    t->SetLocalPosition({0, t->localPosition().y, t->localPosition().z});
    return;
  }
  // A slide still running would go on moving the page away from the position set next.
  engine::Tweens::Kill(t);
  float from = id < tabControl->FromID ? -xSize : xSize;
  t->SetLocalPosition({from, t->localPosition().y, t->localPosition().z});
  engine::Tweens::LocalMoveX(t, 0, kSlideSeconds);
}

void TabButton::Hide() {
  if (!TabContent) return;
  if (!tabControl) {
    TabContent->SetActive(false);
    return;
  }
  // The lock holds until the outgoing page has left and the completion callback has hidden it.
  tabControl->LockSwitchTab = true;
  engine::Transform* t = TabContent->transform();
  engine::Tweens::Kill(t);
  // With xSize 1080, going from tab 0 to 2 sends page 0 to -1080 while page 2 enters from 1080.
  float to = id < tabControl->ToID ? -xSize : xSize;
  engine::GameObject* page = TabContent;
  TabControl* control = tabControl;
  engine::Tweens::LocalMoveX(t, to, kSlideSeconds)->OnComplete([page, control] {
    page->SetActive(false);
    control->LockSwitchTab = false;
  });
}

}  // namespace game
