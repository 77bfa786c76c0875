/*
 * Fills the three hooks of LevelEndScreens on Awake and empties them on destruction. The handlers
 * capture nothing, so they hold no scene object and find their screen only when a level ends.
 */
#include "game/end_screens/end_screens_link.h"

#include "game/end_screens/default_ui.h"
#include "game/end_screens/win_ui.h"
#include "game/features/hud/ui_events.h"
#include "game/puzzle/level_end_screens.h"

namespace game {

void EndScreensLink::Awake() {
  LevelEndScreens& door = LevelEndScreens::Instance();
  door.onWin = [] { WinUI::ShowWinUI(); };
  door.onLose = [](int kind) { DefaultUI::Show(kind); };
  door.onMasterPass = [] {
    if (UIEvents* ui = UIEvents::get_Instance()) ui->ShowMasterPass();
  };
}

void EndScreensLink::OnDestroy() {
  LevelEndScreens& door = LevelEndScreens::Instance();
  door.onWin = {};
  door.onLose = {};
  door.onMasterPass = {};
}

}  // namespace game
