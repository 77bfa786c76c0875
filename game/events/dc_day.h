#pragma once
// Dc_day: one slot of the challenge calendar's grid — its day number, background and whether it takes taps.

#include <string>

#include "engine/core/component.h"
#include "game/profile/date_time.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Dc_day : public engine::Component {
 public:
  /// Day of the month (0 while the slot is hidden).
  int day = 0;
  DateTime _date;
  engine::ui::Text* tDay = nullptr;
  engine::ui::Image* iBg = nullptr;
  /// The won tick.
  engine::GameObject* iNoti = nullptr;
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  bool canClick = false;

  /// Shows a day: its number, greyed and untappable after today.
  void Setup(DateTime date, int todayDay);
  /// Background for a won or open day.
  void ShowStatus(bool won);
  /// A tap on the slot: the calendar selects it.
  void OnClick();
  std::string TypeName() const override { return "Dc_day"; }
};

}  // namespace game
