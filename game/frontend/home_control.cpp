/*
 * Sets up the home scene when it starts and answers its play and settings buttons. Awake publishes
 * this object as the shared instance through which other home widgets reach the tab strip, and
 * OnDestroy withdraws it. Both button handlers give sound and haptic feedback before they ask the
 * double-click guard, so a refused tap is still felt and heard.
 */
#include "game/frontend/home_control.h"

#include "engine/ui/rect_transform.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/haptics.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/game_manager.h"

namespace game {

void HomeControl::Awake() { s_instance = this; }

void HomeControl::OnDestroy() {
  LumSceneManager::OnBeginLoadScene().Unsubscribe(m_sceneChange);
  // Cleared only while it still points here, so a newer home screen that has already taken the
  // slot in its own Awake keeps it.
  if (s_instance == this) s_instance = nullptr;
}

void HomeControl::Start() {
  // Only the height changes: a 150-unit banner gives a row 350 high.
  if (tabRect) tabRect->SetSizeDelta({tabRect->sizeDelta().x, bannerHeight + 200});
  m_sceneChange = LumSceneManager::OnBeginLoadScene().Subscribe([this](SceneName) {
    LumSceneManager::OnBeginLoadScene().Unsubscribe(m_sceneChange);
    m_sceneChange = 0;
  });
  SoundManager::Instance().StopMusic();
  SoundManager::Instance().PlayMusic(AudioClipType::SFX_BGM_RANKING, true);
}

void HomeControl::OnEnable() {
  // The offers open on every return home unless every VIP kind runs at once; without the offers in this build
  // the show fails quietly.
  if (!HomeBadgeRules::AllVipActive(GameManager::dataSave(), GameManager::Now().Ticks()))
    PopupManager::ShowPopup(PopupName::POPUP_TRIGGER_PACKS);
}

void HomeControl::OnClickPlay() {
  Haptics::Tap();
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  if (!DoubleClickChecker::CanClick("Home_Play")) return;
  LumSceneManager::LoadScene(SceneName::scn_game);
}

void HomeControl::OnClickSetting() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
  if (!DoubleClickChecker::CanClick("Home_Setting")) return;
  PopupManager::ShowPopup(PopupName::POPUP_SETTING);
}

}  // namespace game
