#pragma once
// AudioClipType: the game's fourteen sound clips (wire numbers kept) and the names their sounds are registered under.

#include <string_view>

namespace game {

enum class AudioClipType : int {
  ALERT_BOMB = 0,
  BEEP = 1,
  BIG_EXPLOSION = 2,
  SFX_BGM5 = 3,
  SFX_BGM_RANKING = 4,
  SFX_GAME_UI_CLICK = 5,
  SFX_GAME_WIN = 6,
  SFX_HAMMER_SLAM = 7,
  SFX_LIGHTNING_STRIKE = 8,
  SFX_REWARD_COUNT = 9,
  SFX_SPIN = 10,
  SFX_UI_POPUP = 11,
  SFX_WOODIMPACT_1 = 12,
  SFX_WOODIMPACT_2 = 13,
};

/// Number of AudioClipType values.
inline constexpr int kAudioClipTypeCount = 14;

/// The clip's name ("SFX_WOODIMPACT_1"), also the name its sound is registered under; "BEEP" out of range.
std::string_view AudioClipTypeName(AudioClipType type);

}  // namespace game
