#pragma once
// Cicle150: a round board sized by the height of anchor 0.

#include "game/puzzle/board_item.h"

namespace game {

class Cicle150 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Cicle150"; }
};

}  // namespace game
