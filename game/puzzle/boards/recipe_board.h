#pragma once
// RecipeBoard: base of the board kinds whose wood is one of a few common shapes of their anchors (the recipe).
// The kinds themselves are the RECIPE rows of board_kinds.h.

#include "engine/core/math.h"
#include "game/puzzle/board_item.h"

namespace game {

class RecipeBoard : public Board_Item {
 public:
  enum class Recipe {
    kOneRectangle,     // rectangle 0 of the anchors (anchors 0-3)
    kTwoRectangles,    // any of rectangles 0, 1
    kThreeRectangles,  // any of rectangles 0-2
    kFourRectangles,   // any of rectangles 0-3
    kDisc,             // the disc round the board's centre through anchor 0
    kQuad,             // inside the quadrilateral of anchors 0-3
    kTriangle,         // inside the triangle of anchors 0-2
    kOwnCollider,      // the board's own outline collider decides
  };

 protected:
  /// Whether positionM is wood by the recipe.
  bool InRecipeWood(Recipe recipe, engine::Vector3 positionM) const;
};

}  // namespace game
