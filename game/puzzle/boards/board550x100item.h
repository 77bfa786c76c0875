#pragma once
// board550x100item: a board whose wood is one rectangle of its anchors.

#include "game/puzzle/board_item.h"

namespace game {

class board550x100item : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "board550x100item"; }
};

}  // namespace game
