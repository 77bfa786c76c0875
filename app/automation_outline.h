#pragma once
// What the automation state tells about the picture: a board's collider outline in the world now and the camera
// that maps it to the screen, so tools and tests can hold the drawn picture against the collider.

#include "engine/json/json_types.h"

namespace game {
class Board_Item;
}

namespace app {

/// The board's collider paths joined into closed loops of world points, `[[x,y],...]` each, outer loops first
/// (counter-clockwise; a ring's hole follows, clockwise). Empty when the board has no polygon collider.
engine::Json BoardOutlineLoops(const game::Board_Item& board);

/// The main camera as the state shows it: `{"position":[x,y],"pixelsPerUnit":k}` (screen = (world - position) × k +
/// half the screen), so a tool can find a world point's pixel; null without a camera.
engine::Json CameraState();

}  // namespace app
