#pragma once
// EffectSynth: the game's short sound effects, each made from struck modes, filtered noise and sweeps —
// wood knocks for screws, a hammer slam, a lightning crack, a win jingle, UI click and popup whoosh, a wheel
// spin, bomb alerts, an explosion and the reward-count ding. Mono, 44.1 kHz, deterministic.

#include "game/sound/sound_buffer.h"

namespace game {

class EffectSynth {
 public:
  static SoundBuffer WoodImpact1();
  static SoundBuffer WoodImpact2();
  static SoundBuffer UiClick();
  static SoundBuffer UiPopup();
  static SoundBuffer HammerSlam();
  static SoundBuffer LightningStrike();
  static SoundBuffer GameWin();
  static SoundBuffer Spin();
  static SoundBuffer AlertBomb();
  static SoundBuffer Beep();
  static SoundBuffer BigExplosion();
  static SoundBuffer RewardCount();
};

}  // namespace game
