#pragma once
// LevelItems: the item classes the level records hold, and RootLevel, the level records of the puzzle.

#include "game/puzzle/root_level.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/ad_item.h"
#include "game/puzzle/bg_item.h"
#include "game/puzzle/boom_board_item.h"
#include "game/puzzle/boom_item.h"
#include "game/puzzle/key_item.h"
#include "game/puzzle/lock_item.h"
#include "game/puzzle/slot_item.h"

namespace game {

struct LevelItems {
  using Slot = Slot_Item;
  using Lock = Lock_Item;
  using Nail = Nail_Item;
  using Board = Board_Item;
  using Key = Key_Item;
  using Boom = Boom_Item;
  using Ad = Ad_Item;
  using BoomBoard = BoomBoardItem;
  using Bg = Bg_Item;
};

using RootLevel = RootLevelOf<LevelItems>;

}  // namespace game
