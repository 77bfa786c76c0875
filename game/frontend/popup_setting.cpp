/*
 * Connects the settings popup to the save record, the scene manager and other popups. Awake
 * subscribes to the toggles and to scene changes, and OnDestroy undoes this. Each opening reloads
 * the toggles from the record and picks the home or in-game layout by the current scene; a toggle
 * change is written to the record and saved at once.
 */
#include "game/frontend/popup_setting.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/custom_toggle.h"
#include "game/frontend/haptics.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_set_language.h"
#include "game/frontend/sound_manager.h"
#include "game/frontend/store_page.h"
#include "game/profile/game_manager.h"

namespace game {

engine::Event<>& POPUP_SETTING::OnClickReplayAction() {
  static engine::Event<> e;
  return e;
}

bool POPUP_SETTING::IsPlayScene(SceneName scene) {
  return scene == SceneName::scn_game || scene == SceneName::scn_daily_challenge;
}

void POPUP_SETTING::Awake() {
  m_sceneChange = LumSceneManager::OnBeginLoadScene().Subscribe([this](SceneName) {
    // HidePopup raises the close event even for an inactive popup, so one already hidden is left
    // out.
    if (gameObject()->activeSelf()) PopupManager::HidePopup(popupName);
  });
  // Builds the handler shared by sound and music; the member pointer tells it which field of the
  // record to write.
  auto switchTo = [](bool DataSaveModule::*field) {
    return [field](bool on) {
      // Written before SetVolume, which is not passed the new value.
      GameManager::dataSave().*field = on;
      SoundManager::Instance().SetVolume();
      Haptics::Tap();
      GameManager::SaveData();
    };
  };
  if (tgSound) m_sound = tgSound->OnValueChange.Subscribe(switchTo(&DataSaveModule::isSoundOn));
  if (tgMusic) m_music = tgMusic->OnValueChange.Subscribe(switchTo(&DataSaveModule::isMusicOn));
  if (tgVibrate)
    m_vibrate = tgVibrate->OnValueChange.Subscribe([](bool on) {
      GameManager::dataSave().isVibrate = on;
      Haptics::Tap();  // already under the new setting: turning it on is felt, turning it off is not
      GameManager::SaveData();
    });
}

void POPUP_SETTING::OnDestroy() {
  // The event is static and outlives this popup, while its handler captures `this`, so it must be
  // removed here.
  LumSceneManager::OnBeginLoadScene().Unsubscribe(m_sceneChange);
  if (tgSound) tgSound->OnValueChange.Unsubscribe(m_sound);
  if (tgMusic) tgMusic->OnValueChange.Unsubscribe(m_music);
  if (tgVibrate) tgVibrate->OnValueChange.Unsubscribe(m_vibrate);
}

void POPUP_SETTING::OnEnable() {
  PopupBase::OnEnable();
  ShowStored();
  bool inPlay = IsPlayScene(LumSceneManager::CurrentSceneName);
  if (groupHome) groupHome->SetActive(!inPlay);
  if (groupGame) groupGame->SetActive(inPlay);
  // Only the height depends on the scene; the width is passed back unchanged.
  if (rectTrans) rectTrans->SetSizeDelta({rectTrans->sizeDelta().x, inPlay ? gameHeight : homeHeight});
  // A language panel left open last time would otherwise show again with the popup.
  if (popupLanguage) popupLanguage->gameObject()->SetActive(false);
}

void POPUP_SETTING::ShowStored() {
  const DataSaveModule& save = GameManager::dataSave();
  if (tgSound) tgSound->SetIsOn(save.isSoundOn);
  if (tgMusic) tgMusic->SetIsOn(save.isMusicOn);
  if (tgVibrate) tgVibrate->SetIsOn(save.isVibrate);
}

void POPUP_SETTING::OnClickReplay() {
  // Hidden first, so replay listeners run with the popup already inactive.
  PopupManager::HidePopup(popupName);
  Haptics::Tap();
  OnClickReplayAction().Raise();
}

void POPUP_SETTING::OnClickHome() {
  Haptics::Tap();
  // This popup is not hidden here: it closes when the begin-load event is raised, once the screen
  // is black.
  LumSceneManager::LoadScene(SceneName::scn_home);
}

void POPUP_SETTING::OnClickRate() {
  Haptics::Tap();
  PopupManager::ShowPopup(PopupName::POPUP_RATE);
}

void POPUP_SETTING::OnClickLanguage() {
  Haptics::Tap();
  if (popupLanguage) popupLanguage->Show();
}

void POPUP_SETTING::OnClickPrivacy() {
  Haptics::Tap();
  StorePage::OpenPrivacy();
}

}  // namespace game
