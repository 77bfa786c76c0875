#pragma once
// Shapes22Board: a four-sided board: wood inside anchors 0 to 3.

#include "game/puzzle/board_item.h"

namespace game {

class Shapes22Board : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Shapes22Board"; }
};

}  // namespace game
