/*
 * Keeps one manager object that turns configured percentages and the player's switches into the
 * engine's two channel volumes. A configuration fetch or a save record load leads through
 * TakeRemote to SetVolume, which pushes both volumes. Effect requests go through Play, which works
 * out the effects volume anew, while music goes straight to the engine's music channel.
 */
#include "game/frontend/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/routine/routines.h"
#include "game/frontend/frontend_settings.h"
#include "game/profile/game_manager.h"
#include "game/sound/sound_bank.h"

namespace game {

SoundManager& SoundManager::Instance() {
  if (!s_instance) {
    engine::GameObject* g = engine::GameObject::Create("SoundManager");
    g->DontDestroyOnLoad();
    // Registered at once: inside a scene build its Awake runs only when the build ends.
    s_instance = g->AddComponent<SoundManager>();
  }
  return *s_instance;
}

void SoundManager::Awake() {
  // A second manager destroys its object and returns before subscribing, so the running one stays
  // in place.
  if (s_instance && s_instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
  // Until the remote configuration unit fetches, the shipped defaults stand for its values.
  isRemoteLoaded = true;
  // The record may have loaded before this object existed, in which case its load event has
  // already passed.
  isDataLoaded = GameManager::IsLoaded();
  m_fetch = FrontendSettings::OnFetchComplete().Subscribe([this](bool) {
    isRemoteLoaded = true;
    TakeRemote();
  });
  m_record = GameManager::OnLoadSaveDataComplete.Subscribe([this] {
    isDataLoaded = true;
    TakeRemote();
  });
  TakeRemote();
}

void SoundManager::OnDestroy() {
  FrontendSettings::OnFetchComplete().Unsubscribe(m_fetch);
  GameManager::OnLoadSaveDataComplete.Unsubscribe(m_record);
  // A duplicate being destroyed must not clear the pointer to the live manager.
  if (s_instance == this) s_instance = nullptr;
}

void SoundManager::TakeRemote() {
  if (isRemoteLoaded && isDataLoaded) {
    FrontendSettings::MusicSfxConfig c = FrontendSettings::Current().music_sfx_config;
    // 45 percent becomes 0.45, and 150 is held at 1.
    soundVolumeRemote = std::clamp(c.sfx_volume / 100.0f, 0.0f, 1.0f);
    musicVolumeRemote = std::clamp(c.music_volume / 100.0f, 0.0f, 1.0f);
  }
  SetVolume();
}

float SoundManager::SoundVolume() const {
  if (!GameManager::IsLoaded()) return 0.0f;
  return GameManager::dataSave().isSoundOn ? soundVolumeRemote : 0.0f;
}

float SoundManager::MusicVolume() const {
  if (!GameManager::IsLoaded()) return 0.0f;
  return GameManager::dataSave().isMusicOn ? musicVolumeRemote : 0.0f;
}

void SoundManager::SetVolume() {
  engine::Audio::SetSoundVolume(SoundVolume());
  engine::Audio::SetMusicVolume(MusicVolume());
}

void SoundManager::PlaySound(AudioClipType type, float volume, float delay) {
  // The delayed call passes its values as lambda parameters, which are kept in the coroutine
  // frame, whereas captures would die with the temporary lambda.
  if (delay > 0) {
    // Named local: GCC 12 may destroy a temporary awaiter of a co_await twice.
    engine::Routines::Start(this, [](SoundManager* self, AudioClipType t, float v, float d) -> engine::Routine {
      engine::WaitForSecondsRealtime wait{d};
      co_await wait;
      self->Play(t, v);
    }(this, type, volume, delay));
    return;
  }
  Play(type, volume);
}

void SoundManager::Play(AudioClipType type, float volume) {
  // Muted requests are recorded too. At 4097 entries the oldest 2048 go, leaving 2049.
  played.push_back(type);
  if (played.size() > 4096) played.erase(played.begin(), played.begin() + 2048);
  float effects = SoundVolume();
  if (effects <= 0) return;
  // The engine scales by the effects volume; a caller's own volume is meant as it stands.
  float relative = volume > 0 ? volume / effects : 1.0f;
  // Asking for 0.3 with effects at 0.6 passes 0.5, which the engine scales back to 0.3.
  engine::Audio::PlaySound(std::string(SoundBank::ClipName(type)), relative);
}

void SoundManager::PlayMusic(AudioClipType type, bool isLoop) {
  music = static_cast<int>(type);
  engine::Audio::PlayMusic(std::string(SoundBank::ClipName(type)), isLoop);
}

void SoundManager::StopMusic() {
  music = -1;
  engine::Audio::StopMusic();
}

void SoundManager::StopSound() { engine::Audio::StopSounds(); }

}  // namespace game
