#pragma once
// The clip names the puzzle plays its sounds by; the clip list itself belongs to the game's sound.

#include <string_view>

#include "game/sound/audio_clip_type.h"

namespace game {

/// The clip's name ("SFX_WOODIMPACT_1"); also the name its sound is registered under.
std::string_view AudioClipTypeName(AudioClipType type);

}  // namespace game
