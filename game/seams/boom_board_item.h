#pragma once
// BoomBoardItem: a bomb fixed to a board (the play of its feature comes later; the builder places it and pools it).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Board_Item;

class BoomBoardItem : public engine::Component, public PooledItem<BoomBoardItem> {
 public:
  /// The board that carries it.
  Board_Item* board = nullptr;
  void ResetAfterRelease() override { board = nullptr; }
  std::string TypeName() const override { return "BoomBoardItem"; }
};

}  // namespace game
