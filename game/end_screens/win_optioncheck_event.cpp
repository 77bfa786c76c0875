/*
 * Chooses the callback held in the level controller's OptionWin: WinOption2_NotMasterPass at
 * first, WinOption1_MasterPass once the level number is at least kFromLevel. Below that level it
 * listens to level events until CheckWinOption makes the switch and drops the subscription, so
 * later levels skip the check.
 */
#include "game/end_screens/win_optioncheck_event.h"

#include "game/puzzle/level_controller.h"

namespace game {

void WinOptioncheckEvent::Start() {
  LevelController* flow = LevelController::get_Instance();
  if (!flow) return;
  flow->OptionWin = [flow] { flow->WinOption2_NotMasterPass(); };
  if (LevelController::LevelIDInt() >= kFromLevel) {
    flow->OptionWin = [flow] { flow->WinOption1_MasterPass(); };
    return;
  }
  m_level = LevelController::EventActionLevel().Subscribe([this](int level) { CheckWinOption(level); });
}

void WinOptioncheckEvent::CheckWinOption(int level) {
  if (level < kFromLevel) return;
  if (LevelController* flow = LevelController::get_Instance()) flow->OptionWin = [flow] { flow->WinOption1_MasterPass(); };
  LevelController::EventActionLevel().Unsubscribe(m_level);
  m_level = 0;
}

void WinOptioncheckEvent::OnDestroy() { LevelController::EventActionLevel().Unsubscribe(m_level); }

}  // namespace game
