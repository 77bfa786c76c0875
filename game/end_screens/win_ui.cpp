/*
 * Runs the win screen from its static entry, which requests ads, plays the win particles and asks
 * UIEvents for the screen, to its two exits. Enabling the screen writes the played time and delays
 * the next button. NextLevel and ReplayBtn both end by hiding the screen, and m_leaving, cleared
 * on each enabling, lets NextLevel act once per showing.
 */
#include "game/end_screens/win_ui.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/routine/routines.h"
#include "engine/ui/text.h"
#include "game/ads/lum_ads.h"
#include "game/end_screens/match_time.h"
#include "game/features/hud/canvas_manager_game_play.h"
#include "game/features/hud/ui_events.h"
#include "game/features/timer.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/effect_blur.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/root_level.h"
#include "game/services/localize_manager.h"
#include "game/services/lum_game.h"

namespace game {

std::string WinUI::TimePlayedText(float seconds) {
  // Negative time counts as 0 and fractions are dropped: 75.9 is formatted as 75 seconds.
  return Timer::TimeString(static_cast<int>(std::floor(std::max(0.0f, seconds))));
}

void WinUI::ShowWinUI() {
  if (LumAds* ads = LumGame::Get<LumAds>()) ads->RequestAdsOnUserAction();
  if (LevelController* flow = LevelController::get_Instance(); flow && flow->paritcleSystemWin)
    flow->paritcleSystemWin->Play();
  if (UIEvents* ui = UIEvents::get_Instance()) ui->ShowWinUI();
}

void WinUI::OnEnable() {
  m_leaving = false;
  if (textTimeWin) textTimeWin->text = LocalizeManager::GetText("time_played", TimePlayedText(MatchTime::Seconds()));
  if (buttonNext) {
    buttonNext->SetActive(false);
    engine::Routines::Invoke(this, 1.0f, [this] { buttonNext->SetActive(true); });
  }
}

// Drops the delayed call from OnEnable, so a screen hidden within that second does not bring the
// button up later.
void WinUI::OnDisable() { engine::Routines::CancelInvoke(this); }

void WinUI::NextLevel() {
  // Checked before m_leaving is set, so a press ignored because of the panel does not block the
  // next one.
  if (battlePassPanel && battlePassPanel->activeInHierarchy()) return;
  // A second tap while the blur runs would load the next level again.
  if (m_leaving) return;
  m_leaving = true;
  // A level number of 3 still takes the blur path below; 4 goes to the chest screen.
  if (LevelController::LevelIDInt() > 3) {
    if (UIEvents* ui = UIEvents::get_Instance()) ui->ShowRewardUI();
    gameObject()->SetActive(false);
    return;
  }
  CanvasManagerGamePlay* registry = CanvasManagerGamePlay::get_Instance();
  EffectBlur* blur = registry && registry->EffectBlurWin ? registry->EffectBlurWin : EffectBlur::get_Instance();
  engine::GameObject* self = gameObject();
  blur->Play([self] {
    if (LevelController* flow = LevelController::get_Instance()) flow->NextLevel();
    self->SetActive(false);
  });
}

void WinUI::ReplayBtn() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  engine::GameObject* self = gameObject();
  auto restart = [self] {
    if (LevelController* flow = LevelController::get_Instance()) flow->StartLevel_LoadLevel();
    self->SetActive(false);
  };
  if (!cw) return restart();
  cw->nailLayerController.ClearLayer();
  // With a root level, restart is handed to ClearRoot as its callback; without one there is no
  // root to clear and it runs directly.
  if (cw->rootlevel) cw->rootlevel->ClearRoot(restart);
  else restart();
}

}  // namespace game
