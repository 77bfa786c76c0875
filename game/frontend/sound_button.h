#pragma once
// SoundButton: plays its clip when the button on its object is tapped.

#include <string>

#include "engine/core/component.h"
#include "game/sound/audio_clip_type.h"

namespace game {

class SoundButton : public engine::Component {
 public:
  AudioClipType Sound = AudioClipType::SFX_GAME_UI_CLICK;
  void Awake() override;
  std::string TypeName() const override { return "SoundButton"; }
};

}  // namespace game
