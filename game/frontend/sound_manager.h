#pragma once
// SoundManager: music and sound effects at the volumes of the configuration, silenced by the player's sound and
// music switches. Lives for the whole run, so music goes on across scene changes.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/sound/audio_clip_type.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  /// Configured volumes 0..1 (percent / 100 of the configuration once both it and the save record are in).
  float soundVolumeRemote = 1.0f;
  float musicVolumeRemote = 0.45f;
  bool isDataLoaded = false;
  bool isRemoteLoaded = false;

  /// The manager of this run (made on first use; make it before the save record loads so it hears of it).
  static SoundManager& Instance();

  /// soundVolumeRemote while the record's isSoundOn, else 0 (also 0 before the record exists).
  float SoundVolume() const;
  /// musicVolumeRemote while the record's isMusicOn, else 0.
  float MusicVolume() const;
  /// Applies both volumes to the engine's two channels.
  void SetVolume();
  /// Plays a clip once on the effects channel: at `volume` when it and the effects volume are above 0, else at
  /// the effects volume (a muted player hears nothing). A `delay` above 0 waits that many real-time seconds.
  void PlaySound(AudioClipType type, float volume = -1.0f, float delay = 0.0f);
  /// Plays a clip on the music channel.
  void PlayMusic(AudioClipType type, bool isLoop = true);
  void StopMusic();
  /// Stops the effects.
  void StopSound();

  /// Effects asked for, in order (diagnostics, tests; bounded).
  std::vector<AudioClipType> played;
  /// Current music, or -1 after StopMusic.
  int music = -1;

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SoundManager"; }

 private:
  void TakeRemote();
  void Play(AudioClipType type, float volume);
  engine::EventHandle m_fetch = 0;
  engine::EventHandle m_record = 0;
  static inline SoundManager* s_instance = nullptr;
};

}  // namespace game
