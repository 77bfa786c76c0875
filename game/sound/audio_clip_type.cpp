/*
 * Turns a clip number into its name through a table in enum order. The range check comes before
 * the lookup, so -1 or 14 gives "BEEP" and never indexes the table.
 */
#include "game/sound/audio_clip_type.h"

namespace game {

std::string_view AudioClipTypeName(AudioClipType type) {
  static constexpr std::string_view kNames[] = {
      "ALERT_BOMB",       "BEEP",          "BIG_EXPLOSION",   "SFX_BGM5",           "SFX_BGM_RANKING",
      "SFX_GAME_UI_CLICK", "SFX_GAME_WIN", "SFX_HAMMER_SLAM", "SFX_LIGHTNING_STRIKE", "SFX_REWARD_COUNT",
      "SFX_SPIN",         "SFX_UI_POPUP",  "SFX_WOODIMPACT_1", "SFX_WOODIMPACT_2"};
  int i = static_cast<int>(type);
  return i >= 0 && i < kAudioClipTypeCount ? kNames[i] : std::string_view("BEEP");
}

}  // namespace game
