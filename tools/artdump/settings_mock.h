#pragma once
// SettingsMock: composes a settings popup (nine-sliced panel and header, sound/music/vibration rows with
// their switches, buttons) over a dimmed home background, to judge the UI art together.

#include "engine/raster/image.h"
#include "game/art/art_library.h"

namespace artdump {

class SettingsMock {
 public:
  static engine::Image Render(game::ArtLibrary& library);
};

}  // namespace artdump
