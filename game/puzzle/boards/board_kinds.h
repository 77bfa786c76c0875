#pragma once
// Every board kind, by the class name its template and the level files use (BoardShapes looks kinds up by it).
// Most kinds' wood is one of RecipeBoard's recipes and is declared by one row of the table; the few with a shape
// of their own are declared below it and defined in shaped_boards.cpp.

#include <string>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/boards/recipe_board.h"

// The kinds in the order BoardShapes lists them: RECIPE(Class, Recipe) for a kind whose wood is a recipe,
// SPECIAL(Class) for a kind with its own wood test.
#define SCREWFALL_BOARD_KINDS(RECIPE, SPECIAL) \
  SPECIAL(board400x175)                        \
  RECIPE(barBoard, kOneRectangle)              \
  RECIPE(basicwoodNewBoard, kOneRectangle)     \
  RECIPE(board275x100, kOneRectangle)          \
  RECIPE(board400x100, kOneRectangle)          \
  RECIPE(board550x100item, kOneRectangle)      \
  RECIPE(board700x100, kOneRectangle)          \
  RECIPE(PurpleBoard, kOneRectangle)           \
  RECIPE(squareBoard, kOneRectangle)           \
  RECIPE(squarewoodBoard, kOneRectangle)       \
  RECIPE(variationbarBoard, kOneRectangle)     \
  RECIPE(Waveboard, kOneRectangle)             \
  RECIPE(EShapeBoard, kTwoRectangles)          \
  RECIPE(EwoodnewBoard, kTwoRectangles)        \
  RECIPE(L2ShapeBoard, kTwoRectangles)         \
  RECIPE(L3ShapeBoard, kTwoRectangles)         \
  RECIPE(L5ShapeBoard, kTwoRectangles)         \
  RECIPE(LBoard, kTwoRectangles)               \
  RECIPE(LShapeBoard, kTwoRectangles)          \
  RECIPE(LWoodNewBoard, kTwoRectangles)        \
  RECIPE(PlusBoard, kTwoRectangles)            \
  RECIPE(PlusshapeBoard, kTwoRectangles)       \
  RECIPE(TshapeBoard, kTwoRectangles)          \
  RECIPE(Vboard, kTwoRectangles)               \
  RECIPE(WavyBoard, kTwoRectangles)            \
  RECIPE(wboard, kTwoRectangles)               \
  RECIPE(cshapeBoard, kThreeRectangles)        \
  RECIPE(CwoodnewBoard, kThreeRectangles)      \
  RECIPE(L1shapeBoard, kThreeRectangles)       \
  RECIPE(uboard, kThreeRectangles)             \
  RECIPE(ushapeBoard, kThreeRectangles)        \
  RECIPE(aboard, kFourRectangles)              \
  RECIPE(boardW, kFourRectangles)              \
  RECIPE(Circle200woodBoard, kDisc)            \
  RECIPE(Circle400woodBoard, kDisc)            \
  RECIPE(Circle600woodBoard, kDisc)            \
  RECIPE(MagentaBoard, kDisc)                  \
  RECIPE(OrangeBoard, kDisc)                   \
  RECIPE(SolidCicleBoard, kDisc)               \
  RECIPE(YellowrecwoodBoard, kDisc)            \
  SPECIAL(Cicle150)                            \
  RECIPE(trigleBoard, kTriangle)               \
  RECIPE(DarkblueRecBoard, kTriangle)          \
  RECIPE(PaleBlueBoard, kQuad)                 \
  RECIPE(RedRectBoard, kQuad)                  \
  RECIPE(Shapes22Board, kQuad)                 \
  RECIPE(SkyBoard, kQuad)                      \
  RECIPE(BeigeRecBoard, kOwnCollider)          \
  RECIPE(LightBrownBar, kOwnCollider)          \
  RECIPE(SS2PINKBoard, kOwnCollider)           \
  RECIPE(Yellow3Bar, kOwnCollider)             \
  SPECIAL(HalfCicle)                           \
  SPECIAL(MoonBoard)                           \
  SPECIAL(Moon2Board)                          \
  SPECIAL(Cilce8)                              \
  SPECIAL(Shackle8)                            \
  SPECIAL(BshapeBoard)

namespace game {

#define SCREWFALL_DECLARE_RECIPE_BOARD(Class, RecipeName)          \
  class Class : public RecipeBoard {                               \
   public:                                                         \
    bool Define_intersection(engine::Vector3 positionM) override { \
      return InRecipeWood(Recipe::RecipeName, positionM);          \
    }                                                              \
    std::string TypeName() const override { return #Class; }       \
  };
#define SCREWFALL_SPECIAL_BOARD_DECLARED_BELOW(Class)
SCREWFALL_BOARD_KINDS(SCREWFALL_DECLARE_RECIPE_BOARD, SCREWFALL_SPECIAL_BOARD_DECLARED_BELOW)
#undef SCREWFALL_DECLARE_RECIPE_BOARD
#undef SCREWFALL_SPECIAL_BOARD_DECLARED_BELOW

/// board400x175: a plain plank whose whole outline is wood.
class board400x175 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "board400x175"; }
};

/// Cicle150: a round board sized by the height of anchor 0.
class Cicle150 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Cicle150"; }
};

/// HalfCicle: a half-disc board.
class HalfCicle : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "HalfCicle"; }
};

/// MoonBoard: a crescent: the main disc minus the disc of cicle2.
class MoonBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "MoonBoard"; }
  void Awake() override;
  /// Centre of the disc cut out of the main disc (a child named "cicle2" of the template).
  engine::Transform* cicle2 = nullptr;
};

/// Moon2Board: a crescent: the main disc minus the disc of cicle2.
class Moon2Board : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Moon2Board"; }
  void Awake() override;
  /// Centre of the disc cut out of the main disc (a child named "cicle2" of the template).
  engine::Transform* cicle2 = nullptr;
};

/// Cilce8: a ring with a bar: rectangle 0 or the ring between anchors 4 and 5.
class Cilce8 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Cilce8"; }
};

/// Shackle8: a shackle: rectangle 0 or the discs around Cicle4 and Cicle5.
class Shackle8 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Shackle8"; }
  void Awake() override;
  /// Centres of the two end discs (children named "Cicle4" and "Cicle5" of the template).
  engine::Transform* Cicle4 = nullptr;
  engine::Transform* Cicle5 = nullptr;
};

/// BshapeBoard: a B: three rectangles and two discs.
class BshapeBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "BshapeBoard"; }
};

}  // namespace game
