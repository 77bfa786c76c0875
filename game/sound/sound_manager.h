#pragma once
// SoundManager: the game's door to sound: plays clips through the engine's audio by their AudioClipType name and
// remembers what was asked for (tests read it).

#include <vector>

#include "game/sound/audio_clip_type.h"

namespace game {

class SoundManager {
 public:
  static SoundManager& Instance();
  /// Plays a clip once on the effects channel.
  void PlaySound(AudioClipType type);
  /// Plays a clip on the music channel.
  void PlayMusic(AudioClipType type, bool isLoop = true);
  void StopMusic();

  /// Effects asked for, in order.
  std::vector<AudioClipType> played;
  /// Current music, or -1 after StopMusic.
  int music = -1;
};

}  // namespace game
