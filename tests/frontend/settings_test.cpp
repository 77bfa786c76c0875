// Settings, sound and language: volumes from the configuration muted by the player's switches, the haptic tap, the
// settings switches kept in the save, the rating popup's stars and the language that cannot be deselected.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/render/url_opener.h"
#include "engine/routine/routines.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/custom_toggle.h"
#include "game/frontend/frontend_settings.h"
#include "game/frontend/haptics.h"
#include "game/frontend/language_item.h"
#include "game/frontend/popup_rate.h"
#include "game/frontend/popup_set_language.h"
#include "game/frontend/popup_setting.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::GameManager;
using game::SoundManager;

class SettingsTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Routines::Clear();
    engine::Tweens::Clear();
    // The source reads the two members at every call, so a test can change the configuration while
    // it runs. It holds this, so TearDown clears it before the fixture is gone.
    game::FrontendSettings::SetSource([this] {
      game::FrontendSettings s;
      s.music_sfx_config.sfx_volume = sfx;
      s.music_sfx_config.music_volume = music;
      return s;
    });
    GameManager::ResetForTests();
    // The store is set but not read yet, because one test looks at the state before LoadSaveData.
    GameManager::SetStore(&m_store);
  }
  void TearDown() override {
    EngineTest::TearDown();
    game::FrontendSettings::SetSource({});
    GameManager::ResetForTests();
  }
  // Percentages: 50 becomes a volume of 0.5 and 20 becomes 0.2.
  float sfx = 50, music = 20;
  engine::KeyValueStore m_store;  // in memory
};

TEST_F(SettingsTest, VolumesComeFromTheConfigurationOnceTheRecordIsLoadedAndFollowTheSwitches) {
  SoundManager& sound = SoundManager::Instance();  // made before the record, as the loading scene does
  EXPECT_FLOAT_EQ(sound.SoundVolume(), 0.0f) << "no record yet";
  // The value the manager starts with, before the configuration replaces it.
  EXPECT_FLOAT_EQ(sound.musicVolumeRemote, 0.45f);
  // Loading the record is enough to bring the configured volumes in. The test makes no SetVolume
  // call here, unlike after the switch changed below.
  GameManager::LoadSaveData();
  EXPECT_FLOAT_EQ(sound.SoundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Audio::soundVolume(), 0.5f);
  GameManager::dataSave().isSoundOn = false;
  sound.SetVolume();
  EXPECT_FLOAT_EQ(sound.SoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Audio::soundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.2f);
  // Muted, a sound asked for at its own volume is still not heard.
  const int64_t before = engine::Audio::soundRequests();
  // The 0.8 asked for does not override the switch: the request is dropped before the mixer, so
  // the counter stays as it was.
  sound.PlaySound(game::AudioClipType::SFX_GAME_WIN, 0.8f);
  EXPECT_EQ(engine::Audio::soundRequests(), before) << "nothing reaches the mixer";
  // A fetch that changes the configuration is taken at once.
  music = 70;
  game::FrontendSettings::OnFetchComplete().Raise(true);
  EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.7f);
}

TEST_F(SettingsTest, TheHapticTapFollowsTheVibrationSwitch) {
  GameManager::LoadSaveData();
  GameManager::dataSave().isVibrate = false;
  // The counter runs on from test to test, so the checks compare with its value at this point.
  const int taps = game::Haptics::taps;
  game::Haptics::Tap();
  EXPECT_EQ(game::Haptics::taps, taps);
  GameManager::dataSave().isVibrate = true;
  game::Haptics::Tap();
  EXPECT_EQ(game::Haptics::taps, taps + 1);
}

TEST_F(SettingsTest, TheSwitchesOfTheSettingsPopupAreSavedAndVibrationOnIsFeltAtOnce) {
  GameManager::LoadSaveData();
  // The popup wakes at EndBuild, when its toggles are in place, and sets them from the record.
  engine::World::Instance().BeginBuild();
  engine::GameObject* root = engine::ui::RectTransform::Create("POPUP_SETTING");
  auto* popup = root->AddComponent<game::POPUP_SETTING>();
  game::CustomToggle* toggles[3];
  for (int i = 0; i < 3; ++i) toggles[i] = engine::GameObject::Create("tg", root->transform())->AddComponent<game::CustomToggle>();
  popup->tgSound = toggles[0];
  popup->tgMusic = toggles[1];
  popup->tgVibrate = toggles[2];
  engine::World::Instance().EndBuild();
  EXPECT_TRUE(popup->tgSound->isOn);
  EXPECT_FALSE(popup->tgVibrate->isOn) << "shows the stored switches";
  const int taps = game::Haptics::taps;
  // The order matters: sound is switched while vibration is still off, so the one tap counted
  // comes from turning vibration on.
  popup->tgSound->OnClick();
  popup->tgVibrate->OnClick();
  EXPECT_EQ(game::Haptics::taps, taps + 1) << "sound switched while vibration was off: no tap; vibration on: a tap";
  popup->tgVibrate->OnClick();
  EXPECT_EQ(game::Haptics::taps, taps + 1) << "turning vibration off gives none";
  // Read back from the store as a new start would.
  GameManager::ResetForTests();
  // The same store is handed back after the reset, so what is read next was written by the toggles
  // and is not left over in GameManager.
  GameManager::SetStore(&m_store);
  GameManager::LoadSaveData();
  EXPECT_FALSE(GameManager::dataSave().isSoundOn);
  EXPECT_TRUE(GameManager::dataSave().isMusicOn);
  EXPECT_FALSE(GameManager::dataSave().isVibrate);
}

TEST_F(SettingsTest, ReplayHidesThePopupAndRaisesTheReplay) {
  GameManager::LoadSaveData();
  auto* popup = engine::ui::RectTransform::Create("POPUP_SETTING")->AddComponent<game::POPUP_SETTING>();
  int replays = 0;
  auto h = game::POPUP_SETTING::OnClickReplayAction().Subscribe([&] { ++replays; });
  // This popup was put together by hand and not shown by the manager, so hiding it by name has
  // nothing to close, and the replay is raised all the same.
  popup->OnClickReplay();
  EXPECT_EQ(replays, 1);
  game::POPUP_SETTING::OnClickReplayAction().Unsubscribe(h);
  EXPECT_TRUE(game::POPUP_SETTING::IsPlayScene(game::SceneName::scn_daily_challenge));
  EXPECT_FALSE(game::POPUP_SETTING::IsPlayScene(game::SceneName::scn_home));
}

TEST_F(SettingsTest, OnlyFourStarsOrMoreOpenTheStorePage) {
  GameManager::LoadSaveData();
  engine::GameObject* root = engine::ui::RectTransform::Create("POPUP_RATE");
  auto* rate = root->AddComponent<game::POPUP_RATE>();
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* star = engine::ui::RectTransform::Create("star", root->transform());
    // The filled mark has to be child 0 of its star, since that is where the checks look for it.
    engine::ui::RectTransform::Create("filled", star->transform());
    rate->allStars.push_back(star);
  }
  rate->OnEnable();
  EXPECT_FALSE(rate->allStars[0]->transform()->GetChild(0)->gameObject()->activeSelf());
  const int opened = engine::UrlOpener::requests();
  // The argument is a count from 1: 3 stars fill indices 0 to 2 and leave index 3 empty.
  rate->OnClickStar(3);
  EXPECT_TRUE(rate->allStars[2]->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(rate->allStars[3]->transform()->GetChild(0)->gameObject()->activeSelf());
  // Three stars are below the limit of 4, so OK sends no request to open a page.
  rate->OnClickOK();
  EXPECT_EQ(engine::UrlOpener::requests(), opened);
  rate->OnEnable();
  EXPECT_EQ(rate->star, 0) << "every opening starts from no stars";
  rate->OnClickStar(4);
  rate->OnClickOK();
  EXPECT_EQ(engine::UrlOpener::requests(), opened + 1);
  EXPECT_NE(engine::UrlOpener::lastUrl().find("io.screwfall.game"), std::string::npos);
}

TEST_F(SettingsTest, TheCurrentLanguageCannotBeDeselectedAndAChoiceIsSaved) {
  GameManager::LoadSaveData();
  ASSERT_NE(game::LocalizeManager::instance(), nullptr) << "the shipped database";
  // The language is shared by the whole process, so the test sets a known one first and puts it
  // back at the end.
  game::LocalizeManager::SetLanguage(game::ISO2LeterCode::en);
  auto* panel = engine::GameObject::Create("POPUP_SET_LANGUAGE")->AddComponent<game::POPUP_SET_LANGUAGE>();
  auto make = [&](game::ISO2LeterCode code) {
    engine::World::Instance().BeginBuild();  // it wakes with its toggle set, as a template's row does
    engine::GameObject* g = engine::GameObject::Create("item");
    auto* tg = g->AddComponent<game::CustomToggle>();
    auto* item = g->AddComponent<game::LanguageItem>();
    item->tg = tg;
    item->language = code;
    item->panel = panel;
    engine::World::Instance().EndBuild();
    panel->LanguageItems.push_back(item);
    return item;
  };
  game::LanguageItem* en = make(game::ISO2LeterCode::en);
  game::LanguageItem* vi = make(game::ISO2LeterCode::vi);
  EXPECT_TRUE(en->tg->isOn);
  EXPECT_FALSE(vi->tg->isOn);
  // The click would leave no language selected. The frames give the row time to come back on.
  en->tg->OnClick();  // tapping the current language
  Frames(2);
  EXPECT_TRUE(en->tg->isOn) << "comes back on";
  vi->tg->OnClick();
  // Choosing a row changes the language, switches the old row off and writes the choice to the
  // record without a separate confirmation.
  EXPECT_EQ(game::LocalizeManager::CurrentLanguageISOCode(), game::ISO2LeterCode::vi);
  EXPECT_FALSE(en->tg->isOn);
  EXPECT_EQ(GameManager::dataSave().currentLanguage, game::ISO2LeterCode::vi);
  // The font follows the characters of the name: the Japanese text needs a CJK font, while
  // accented Latin letters do not.
  EXPECT_EQ(game::LanguageItem::FontNameFor("日本語"), "Noto Sans CJK");
  EXPECT_EQ(game::LanguageItem::FontNameFor("Tiếng Việt"), "DejaVu Sans");
  // A language the database lacks changes nothing.
  panel->SetLanguage(game::ISO2LeterCode::sw);
  EXPECT_EQ(game::LocalizeManager::CurrentLanguageISOCode(), game::ISO2LeterCode::vi);
  game::LocalizeManager::SetLanguage(game::ISO2LeterCode::en);
}

}  // namespace
