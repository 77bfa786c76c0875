#pragma once
// ScrollItem_Skin_Screws: a chooser item of a screw skin.

#include <string>

#include "game/skins/scroll_item_skin_base.h"

namespace game {

class ScrollItem_Skin_Screws : public ScrollItem_Skin_Base {
 public:
  ScrollItem_Skin_Screws() { itemName = ItemName::SCREW_ID; }
  std::string TypeName() const override { return "ScrollItem_Skin_Screws"; }
};

}  // namespace game
