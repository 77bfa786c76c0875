/*
 * Logs each sound or music request before passing it to the engine's audio under the clip type's
 * name, so the record does not depend on playback succeeding.
 */
#include "game/sound/sound_manager.h"

#include <string>

#include "engine/audio/audio.h"

namespace game {

SoundManager& SoundManager::Instance() {
  static SoundManager s;
  return s;
}

void SoundManager::PlaySound(AudioClipType type) {
  // The 4097th entry drops the oldest 2048 and leaves 2049, so positions in the log are not
  // stable.
  played.push_back(type);
  // Keep the log bounded over a long session.
  if (played.size() > 4096) played.erase(played.begin(), played.begin() + 2048);
  engine::Audio::PlaySound(std::string(AudioClipTypeName(type)));
}

void SoundManager::PlayMusic(AudioClipType type, bool isLoop) {
  music = static_cast<int>(type);
  engine::Audio::PlayMusic(std::string(AudioClipTypeName(type)), isLoop);
}

void SoundManager::StopMusic() {
  music = -1;
  engine::Audio::StopMusic();
}

}  // namespace game
