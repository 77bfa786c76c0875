#include "game/puzzle/board_shapes.h"

#include "game/puzzle/boards/board400x175.h"
#include "game/puzzle/boards/bar_board.h"
#include "game/puzzle/boards/basicwood_new_board.h"
#include "game/puzzle/boards/board275x100.h"
#include "game/puzzle/boards/board400x100.h"
#include "game/puzzle/boards/board550x100item.h"
#include "game/puzzle/boards/board700x100.h"
#include "game/puzzle/boards/purple_board.h"
#include "game/puzzle/boards/square_board.h"
#include "game/puzzle/boards/squarewood_board.h"
#include "game/puzzle/boards/variationbar_board.h"
#include "game/puzzle/boards/waveboard.h"
#include "game/puzzle/boards/e_shape_board.h"
#include "game/puzzle/boards/ewoodnew_board.h"
#include "game/puzzle/boards/l2_shape_board.h"
#include "game/puzzle/boards/l3_shape_board.h"
#include "game/puzzle/boards/l5_shape_board.h"
#include "game/puzzle/boards/l_board.h"
#include "game/puzzle/boards/l_shape_board.h"
#include "game/puzzle/boards/l_wood_new_board.h"
#include "game/puzzle/boards/plus_board.h"
#include "game/puzzle/boards/plusshape_board.h"
#include "game/puzzle/boards/tshape_board.h"
#include "game/puzzle/boards/vboard.h"
#include "game/puzzle/boards/wavy_board.h"
#include "game/puzzle/boards/wboard.h"
#include "game/puzzle/boards/cshape_board.h"
#include "game/puzzle/boards/cwoodnew_board.h"
#include "game/puzzle/boards/l1shape_board.h"
#include "game/puzzle/boards/uboard.h"
#include "game/puzzle/boards/ushape_board.h"
#include "game/puzzle/boards/aboard.h"
#include "game/puzzle/boards/board_w.h"
#include "game/puzzle/boards/circle200wood_board.h"
#include "game/puzzle/boards/circle400wood_board.h"
#include "game/puzzle/boards/circle600wood_board.h"
#include "game/puzzle/boards/magenta_board.h"
#include "game/puzzle/boards/orange_board.h"
#include "game/puzzle/boards/solid_cicle_board.h"
#include "game/puzzle/boards/yellowrecwood_board.h"
#include "game/puzzle/boards/cicle150.h"
#include "game/puzzle/boards/trigle_board.h"
#include "game/puzzle/boards/darkblue_rec_board.h"
#include "game/puzzle/boards/pale_blue_board.h"
#include "game/puzzle/boards/red_rect_board.h"
#include "game/puzzle/boards/shapes22_board.h"
#include "game/puzzle/boards/sky_board.h"
#include "game/puzzle/boards/beige_rec_board.h"
#include "game/puzzle/boards/light_brown_bar.h"
#include "game/puzzle/boards/ss2_pink_board.h"
#include "game/puzzle/boards/yellow3_bar.h"
#include "game/puzzle/boards/half_cicle.h"
#include "game/puzzle/boards/moon_board.h"
#include "game/puzzle/boards/moon2_board.h"
#include "game/puzzle/boards/cilce8.h"
#include "game/puzzle/boards/shackle8.h"
#include "game/puzzle/boards/bshape_board.h"

namespace game {

namespace {
template <class T>
Board_Item* Add(engine::GameObject& g) { return g.AddComponent<T>(); }
struct Entry {
  const char* name;
  Board_Item* (*add)(engine::GameObject&);
};
const Entry kShapes[] = {
    {"Board_Item", &Add<Board_Item>},
    {"board400x175", &Add<board400x175>},
    {"barBoard", &Add<barBoard>},
    {"basicwoodNewBoard", &Add<basicwoodNewBoard>},
    {"board275x100", &Add<board275x100>},
    {"board400x100", &Add<board400x100>},
    {"board550x100item", &Add<board550x100item>},
    {"board700x100", &Add<board700x100>},
    {"PurpleBoard", &Add<PurpleBoard>},
    {"squareBoard", &Add<squareBoard>},
    {"squarewoodBoard", &Add<squarewoodBoard>},
    {"variationbarBoard", &Add<variationbarBoard>},
    {"Waveboard", &Add<Waveboard>},
    {"EShapeBoard", &Add<EShapeBoard>},
    {"EwoodnewBoard", &Add<EwoodnewBoard>},
    {"L2ShapeBoard", &Add<L2ShapeBoard>},
    {"L3ShapeBoard", &Add<L3ShapeBoard>},
    {"L5ShapeBoard", &Add<L5ShapeBoard>},
    {"LBoard", &Add<LBoard>},
    {"LShapeBoard", &Add<LShapeBoard>},
    {"LWoodNewBoard", &Add<LWoodNewBoard>},
    {"PlusBoard", &Add<PlusBoard>},
    {"PlusshapeBoard", &Add<PlusshapeBoard>},
    {"TshapeBoard", &Add<TshapeBoard>},
    {"Vboard", &Add<Vboard>},
    {"WavyBoard", &Add<WavyBoard>},
    {"wboard", &Add<wboard>},
    {"cshapeBoard", &Add<cshapeBoard>},
    {"CwoodnewBoard", &Add<CwoodnewBoard>},
    {"L1shapeBoard", &Add<L1shapeBoard>},
    {"uboard", &Add<uboard>},
    {"ushapeBoard", &Add<ushapeBoard>},
    {"aboard", &Add<aboard>},
    {"boardW", &Add<boardW>},
    {"Circle200woodBoard", &Add<Circle200woodBoard>},
    {"Circle400woodBoard", &Add<Circle400woodBoard>},
    {"Circle600woodBoard", &Add<Circle600woodBoard>},
    {"MagentaBoard", &Add<MagentaBoard>},
    {"OrangeBoard", &Add<OrangeBoard>},
    {"SolidCicleBoard", &Add<SolidCicleBoard>},
    {"YellowrecwoodBoard", &Add<YellowrecwoodBoard>},
    {"Cicle150", &Add<Cicle150>},
    {"trigleBoard", &Add<trigleBoard>},
    {"DarkblueRecBoard", &Add<DarkblueRecBoard>},
    {"PaleBlueBoard", &Add<PaleBlueBoard>},
    {"RedRectBoard", &Add<RedRectBoard>},
    {"Shapes22Board", &Add<Shapes22Board>},
    {"SkyBoard", &Add<SkyBoard>},
    {"BeigeRecBoard", &Add<BeigeRecBoard>},
    {"LightBrownBar", &Add<LightBrownBar>},
    {"SS2PINKBoard", &Add<SS2PINKBoard>},
    {"Yellow3Bar", &Add<Yellow3Bar>},
    {"HalfCicle", &Add<HalfCicle>},
    {"MoonBoard", &Add<MoonBoard>},
    {"Moon2Board", &Add<Moon2Board>},
    {"Cilce8", &Add<Cilce8>},
    {"Shackle8", &Add<Shackle8>},
    {"BshapeBoard", &Add<BshapeBoard>},
};
}  // namespace

Board_Item* BoardShapes::Add(engine::GameObject& object, std::string_view shapeClass) {
  for (const Entry& e : kShapes)
    if (shapeClass == e.name) return e.add(object);
  return nullptr;
}

bool BoardShapes::Has(std::string_view shapeClass) {
  for (const Entry& e : kShapes)
    if (shapeClass == e.name) return true;
  return false;
}

std::vector<std::string> BoardShapes::Names() {
  std::vector<std::string> out;
  for (const Entry& e : kShapes) out.emplace_back(e.name);
  return out;
}

}  // namespace game
