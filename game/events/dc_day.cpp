/*
 * Shows one calendar day and passes taps on it to the challenge popup. Setup decides whether the
 * slot takes taps, ShowStatus changes only the look, and OnClick tests canClick itself besides the
 * button being disabled.
 */
#include "game/events/dc_day.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/events/popup_daily_challenge.h"

namespace game {

void Dc_day::Setup(DateTime date, int todayDay) {
  _date = date;
  day = date.Day();
  if (tDay) tDay->text = std::to_string(day);
  // Only day numbers are compared, so date and todayDay must belong to the same month; with
  // todayDay 11, day 11 is open and 12 is greyed.
  const bool future = day > todayDay;
  canClick = !future;
  if (canvasGroup) {
    canvasGroup->alpha = future ? 0.3f : 1.0f;
    canvasGroup->interactable = !future;
  }
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->SetInteractable(!future);
}

void Dc_day::ShowStatus(bool won) {
  if (iBg) iBg->SetSprite(won ? POPUP_DAILY_CHALLENGE::kSprDayComplete : POPUP_DAILY_CHALLENGE::kSprDayNormal);
  if (iNoti) iNoti->SetActive(won);
}

void Dc_day::OnClick() {
  if (!canClick) return;
  if (POPUP_DAILY_CHALLENGE* popup = POPUP_DAILY_CHALLENGE::instance) popup->ChooseDay(this);
}

}  // namespace game
