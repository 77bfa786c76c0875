#pragma once
// BoardKinds: the 45 board kinds a level file may name, with the pool (spawner) and shape class of each.

#include <span>
#include <string_view>

// X(kind, Spawner, ShapeClass) for every kind, in table order. Lets other code declare one spawner class per kind
// without repeating the list (see BoardSpawnerSet).
#define SCREWFALL_BOARD_KINDS(X)                               \
  X("bar", BarSpawner, barBoard)                               \
  X("wavy", WavySpawner, WavyBoard)                            \
  X("solidcicle", SolidCicleSpawner, SolidCicleBoard)          \
  X("eshaped", EShapeSpawner, EShapeBoard)                     \
  X("square", SquareSpawner, squareBoard)                      \
  X("plusshaped", PlusShapeSpawner, PlusshapeBoard)            \
  X("cshaped", CshapeSpawner, cshapeBoard)                     \
  X("moonshaped", MoonShapeSpawner, MoonBoard)                 \
  X("lshaped", LShaperSpawner, LShapeBoard)                    \
  X("shackle8", Shackle8Spawner, Shackle8)                     \
  X("cicle8", Cicle8Spawner, Cilce8)                           \
  X("halfcicle", HalfCicleSpawner, HalfCicle)                  \
  X("triangle", boardtamgiacSpawner, trigleBoard)              \
  X("ushaped", UshapedSpawner, ushapeBoard)                    \
  X("variation_bar", VariationbarSpawner, variationbarBoard)   \
  X("wavebar", WavebarSpawner, Waveboard)                      \
  X("vboard", VboardSpawner, Vboard)                           \
  X("l3board", L3Spawner, L3ShapeBoard)                        \
  X("l5board", L5Spawner, L5ShapeBoard)                        \
  X("bshape", BShapeSpawner, BshapeBoard)                      \
  X("moonshape2", Moon2ShapeSpawner, Moon2Board)               \
  X("ashape", AShapeSpawner, aboard)                           \
  X("tshape", TShaperSpawner, TshapeBoard)                     \
  X("l1shape", L1ShapeSpawner, L1shapeBoard)                   \
  X("l2shape", L2ShapeSpawner, L2ShapeBoard)                   \
  X("basic_wood_New", basicwoodNewSpawner, basicwoodNewBoard)  \
  X("Circle200_wood", Circle200woodSpawner, Circle200woodBoard) \
  X("Circle400_wood", Circle400woodSpawner, Circle400woodBoard) \
  X("Circle600_wood", Circle600woodSpawner, Circle600woodBoard) \
  X("C_wood_new", CwoodnewSpawner, CwoodnewBoard)              \
  X("square_wood", squarewoodSpawner, squarewoodBoard)         \
  X("lightbrown", lightBrownSpawner, LightBrownBar)            \
  X("L_wood_new", LwoodnewSpawner, LWoodNewBoard)              \
  X("redrec", RedrecboardSpawner, RedRectBoard)                \
  X("yellowrect4", YellowrecboardSpawner, YellowrecwoodBoard)  \
  X("beigerect", BeigerecboardSpawner, BeigeRecBoard)          \
  X("darkblue", DarkblueRecBoardSpawner, DarkblueRecBoard)     \
  X("magenta0", MagentaBoardSpawner, MagentaBoard)             \
  X("purple0", PurpleBoardSpawner, PurpleBoard)                \
  X("sky0", SkyBoardSpawner, SkyBoard)                         \
  X("yellow3", Yellow3BoardSpawner, Yellow3Bar)                \
  X("paleblue", PaleBlueBoardSpawner, PaleBlueBoard)           \
  X("E_wood_new", EwoodnewBoardSpawner, EwoodnewBoard)         \
  X("orange0", OrangeBoardSpawner, OrangeBoard)                \
  X("ss2pink", SS2PINKBoardSpawner, SS2PINKBoard)

namespace game {

/// One row of the kind table.
struct BoardKindInfo {
  /// The kind name as written after "board:" (case-sensitive).
  std::string_view kind;
  /// Name of the kind's spawner class.
  std::string_view spawner;
  /// Name of the shape class the kind's template carries.
  std::string_view shapeClass;
};

class BoardKinds {
 public:
  static constexpr int kCount = 45;
  /// Every kind, in table order.
  static std::span<const BoardKindInfo> All();
  /// The row of a kind, or null for a name that is not a board kind.
  static const BoardKindInfo* Find(std::string_view kind);
  static bool IsKnown(std::string_view kind) { return Find(kind) != nullptr; }
};

}  // namespace game
