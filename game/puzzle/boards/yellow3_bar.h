#pragma once
// Yellow3Bar: a board whose own outline collider decides what is wood.

#include "game/puzzle/board_item.h"

namespace game {

class Yellow3Bar : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Yellow3Bar"; }
};

}  // namespace game
