#pragma once
// The outline a board's collider has in the world now, for the automation state: tools and tests hold the
// drawn picture against it.

#include "engine/json/json_types.h"

namespace game {
class Board_Item;
}

namespace app {

/// The board's collider paths joined into closed loops of world points, `[[x,y],...]` each, outer loops first
/// (counter-clockwise; a ring's hole follows, clockwise). Empty when the board has no polygon collider.
engine::Json BoardOutlineLoops(const game::Board_Item& board);

}  // namespace app
