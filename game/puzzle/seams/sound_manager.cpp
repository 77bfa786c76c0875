/*
 * Notes a sound or music request in its own fields first, then hands it to the engine's audio by
 * clip name, so builds without audio keep the same record.
 */
#include "game/puzzle/seams/sound_manager.h"

#include <string>

#if SCREWFALL_ENGINE_AUDIO
#include "engine/audio/audio.h"
#endif

namespace game {

SoundManager& SoundManager::Instance() {
  static SoundManager s;
  return s;
}

void SoundManager::PlaySound(AudioClipType type) {
  // The push that makes 4097 entries drops the oldest 2048 and leaves 2049, so indexes into the
  // log don't stay valid.
  played.push_back(type);
  // Keep the log bounded over a long session.
  if (played.size() > 4096) played.erase(played.begin(), played.begin() + 2048);
#if SCREWFALL_ENGINE_AUDIO
  engine::Audio::PlaySound(std::string(AudioClipTypeName(type)));
#endif
}

void SoundManager::PlayMusic(AudioClipType type, bool isLoop) {
  music = static_cast<int>(type);
#if SCREWFALL_ENGINE_AUDIO
  engine::Audio::PlayMusic(std::string(AudioClipTypeName(type)), isLoop);
#else
  (void)isLoop;
#endif
}

void SoundManager::StopMusic() {
  // -1 marks that no music is set.
  music = -1;
#if SCREWFALL_ENGINE_AUDIO
  engine::Audio::StopMusic();
#endif
}

}  // namespace game
