#pragma once
// aboard: a board whose wood is four rectangles of its anchors.

#include "game/puzzle/board_item.h"

namespace game {

class aboard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "aboard"; }
};

}  // namespace game
