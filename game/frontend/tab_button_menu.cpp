/*
 * Adds the on and off looks to the base class's page slide, swapping them at once rather than when
 * the slide ends.
 */
#include "game/frontend/tab_button_menu.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void TabButtonMenu::Show() {
  TabButton::Show();
  if (groupOff) groupOff->SetActive(false);
  if (!groupOn) return;
  groupOn->SetActive(true);
  engine::Transform* t = groupOn->transform();
  if (ScaleWhenShow) {
    // Starting from zero makes the pop replay at each show.
    t->SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(t, 1.0f, 0.4f)->SetEase(engine::Ease::OutBack);
  } else {
    t->SetLocalScale({1, 1, 1});
  }
}

void TabButtonMenu::Hide() {
  TabButton::Hide();
  if (groupOn) groupOn->SetActive(false);
  if (groupOff) groupOff->SetActive(true);
}

}  // namespace game
