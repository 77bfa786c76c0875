#pragma once
// ScrollItem_Skin_Backgrounds: a chooser item of a background skin.

#include <string>

#include "game/skins/scroll_item_skin_base.h"

namespace game {

class ScrollItem_Skin_Backgrounds : public ScrollItem_Skin_Base {
 public:
  ScrollItem_Skin_Backgrounds() { itemName = ItemName::BACKGROUND_ID; }
  std::string TypeName() const override { return "ScrollItem_Skin_Backgrounds"; }
};

}  // namespace game
