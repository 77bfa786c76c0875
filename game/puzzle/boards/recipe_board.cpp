/*
 * Turns a recipe into one shape test, so boards sharing it differ only in their anchors or
 * collider.
 */
#include "game/puzzle/boards/recipe_board.h"

#include "game/puzzle/shape_tests.h"

namespace game {

bool RecipeBoard::InRecipeWood(Recipe recipe, engine::Vector3 positionM) const {
  switch (recipe) {
    case Recipe::kOneRectangle: return ShapeTests::InAnyRectangle(AnchorPositions(), 1, positionM);
    // Each rectangle takes four consecutive anchors, so two rectangles use anchors 0-7.
    case Recipe::kTwoRectangles: return ShapeTests::InAnyRectangle(AnchorPositions(), 2, positionM);
    case Recipe::kThreeRectangles: return ShapeTests::InAnyRectangle(AnchorPositions(), 3, positionM);
    case Recipe::kFourRectangles: return ShapeTests::InAnyRectangle(AnchorPositions(), 4, positionM);
    case Recipe::kDisc: return ShapeTests::InDisc(transform()->position(), Anchor(0), positionM) && HasAnchors(1);
    case Recipe::kQuad:
      // Checking the count first means a board short of anchors has no wood and the missing ones
      // are not read.
      return HasAnchors(4) && ShapeTests::InQuad(Anchor(0), Anchor(1), Anchor(2), Anchor(3), positionM);
    case Recipe::kTriangle: return HasAnchors(3) && ShapeTests::InTriangle(Anchor(0), Anchor(1), Anchor(2), positionM);
    case Recipe::kOwnCollider: return OverlapsOwnCollider(positionM);
  }
  // Reached only by a value outside the enum, since every case returns.
  return false;
}

}  // namespace game
