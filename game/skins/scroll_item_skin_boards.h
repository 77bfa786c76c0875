#pragma once
// ScrollItem_Skin_Boards: a chooser item of a board skin.

#include <string>

#include "game/skins/scroll_item_skin_base.h"

namespace game {

class ScrollItem_Skin_Boards : public ScrollItem_Skin_Base {
 public:
  ScrollItem_Skin_Boards() { itemName = ItemName::BOARD_ID; }
  std::string TypeName() const override { return "ScrollItem_Skin_Boards"; }
};

}  // namespace game
