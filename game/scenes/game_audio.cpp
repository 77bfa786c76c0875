#include "game/scenes/game_audio.h"

#include <string>

#include "engine/audio/audio.h"
#include "game/sound/sound_bank.h"

namespace game {

void GameAudio::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Audio::Open();
  // Clips are synthesised on first use, so start-up does not wait for the music loops.
  engine::Audio::SetClipSource([](const std::string& name) { return SoundBank::Instance().RegisterByName(name); });
}

}  // namespace game
