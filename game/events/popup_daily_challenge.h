#pragma once
// POPUP_DAILY_CHALLENGE: the challenge calendar — the month's grid (today free, missed days for coins or a video,
// later days greyed, won days marked) and the milestone bar of days won this month.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Dc_day;
class Dc_target;

class POPUP_DAILY_CHALLENGE : public PopupBase {
 public:
  /// Slot backgrounds (art names).
  static constexpr const char* kSprDayNormal = "panel_inner";
  static constexpr const char* kSprDayChoose = "button_blue";
  static constexpr const char* kSprDayComplete = "button_green";

  /// The grid slots in order: room for a Saturday 1st and 31 days.
  std::vector<Dc_day*> Days;
  /// The selection marker.
  engine::GameObject* chooseDay = nullptr;
  engine::ui::Text* tMonth = nullptr;
  /// Free play (today).
  engine::GameObject* bPlay = nullptr;
  /// The won mark.
  engine::GameObject* bDone = nullptr;
  /// Paid play: coins and video.
  engine::GameObject* stepHolder = nullptr;
  engine::GameObject* normalHolder = nullptr;
  /// The milestone bar (a filled image).
  engine::ui::Image* iTargetProgress = nullptr;
  /// Milestones in increasing order, the bar's 0 mark first.
  std::vector<Dc_target*> Targets;
  /// "Days won this month: N" over the bar (optional).
  engine::ui::Text* tWon = nullptr;
  /// The day selected (0 for none).
  int selectedDay = 0;

  static inline POPUP_DAILY_CHALLENGE* instance = nullptr;

  /// Lays the month out in the grid (once).
  void LayoutMonth();
  /// Selects a slot: the marker moves there and the buttons follow what the day offers.
  void ChooseDay(Dc_day* slot);
  /// Redraws every shown slot's background.
  void RedrawDays();
  /// Lights the milestones, fills the bar and pays a milestone reached right now.
  void EvaluateMilestones();
  void PlayFree();
  void PlayByCoins();
  void PlayByVideo();
  /// Test operation: wins the first day not won, then redraws.
  void InCreaseCompleteCount();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_DAILY_CHALLENGE"; }

 private:
  void WriteMonthTitle();
  void StartChallenge();
  engine::EventHandle m_language = 0;
  bool m_laidOut = false;
};

}  // namespace game
