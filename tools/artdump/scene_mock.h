#pragma once
// SceneMock: composes a level-like picture from the generated art at the default camera (540 × 960 pixels,
// 12 world units tall) to judge how boards, holes, screws and items look together.

#include "engine/raster/image.h"
#include "game/art/art_library.h"

namespace artdump {

class SceneMock {
 public:
  static engine::Image Render(game::ArtLibrary& library);
};

}  // namespace artdump
