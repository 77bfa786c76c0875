#include "tools/levelgen/board_catalogue.h"

#include <algorithm>
#include <vector>

namespace levelgen {

namespace {

using S = BoardShape;

BoardKindShape Make(std::string kind, std::vector<ShapePiece> solid, bool symmetric, int firstLevel,
                    bool stretchable = false, std::vector<ShapePiece> outline = {}) {
  BoardKindShape k;
  k.kind = std::move(kind);
  k.shape.solid = std::move(solid);
  k.shape.outline = std::move(outline);
  k.mirrorSymmetric = symmetric;
  k.stretchable = stretchable;
  k.firstLevel = firstLevel;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const ShapePiece& p : k.shape.OutlinePieces())
    for (Point2 q : p.polygon) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
  k.width = maxX - minX;
  k.height = maxY - minY;
  return k;
}

std::vector<BoardKindShape> Build() {
  std::vector<BoardKindShape> t;
  t.push_back(Make("bar", {S::Rect(0, 0, 3.0, 0.6)}, true, 1, true));
  t.push_back(Make("wavy", {S::Rect(-0.55, 0.15, 1.5, 0.6), S::Rect(0.55, -0.15, 1.5, 0.6)}, false, 14));
  t.push_back(Make("solidcicle", {S::Disc(0, 0, 0.9)}, true, 6));
  t.push_back(Make("eshaped", {S::Rect(-0.6, 0, 0.55, 2.2), S::Rect(0.1, 0, 1.95, 0.55)}, false, 20));
  t.push_back(Make("square", {S::Rect(0, 0, 1.6, 1.6)}, true, 1, true));
  t.push_back(Make("plusshaped", {S::Rect(0, 0, 2.2, 0.6), S::Rect(0, 0, 0.6, 2.2)}, true, 10));
  t.push_back(Make("cshaped",
                   {S::Rect(-0.75, 0, 0.55, 2.0), S::Rect(0, 0.72, 2.0, 0.55), S::Rect(0, -0.72, 2.0, 0.55)}, false,
                   16));
  t.push_back(Make("moonshaped", {S::DiscMinusDisc(0, 0, 1.0, 0.55, 0.25, 0.75)}, false, 24));
  t.push_back(Make("lshaped", {S::Rect(-0.6, 0.1, 0.55, 2.0), S::Rect(0.05, -0.62, 1.85, 0.55)}, false, 8));
  t.push_back(Make("shackle8", {S::Rect(0, 0, 0.55, 1.7), S::Disc(0, 0.9, 0.5), S::Disc(0, -0.9, 0.5)}, true, 30));
  t.push_back(Make("cicle8", {S::Rect(0, 0, 2.0, 0.5), S::Ring(0, 0, 1.0, 0.5)}, true, 34));
  t.push_back(Make("halfcicle", {S::HalfDisc(0, -0.4, 1.15)}, true, 12));
  t.push_back(Make("triangle", {S::Polygon({{-1.0, -0.75}, {1.0, -0.75}, {0, 0.95}})}, true, 5));
  t.push_back(Make("ushaped",
                   {S::Rect(-0.75, 0.1, 0.55, 1.8), S::Rect(0.75, 0.1, 0.55, 1.8), S::Rect(0, -0.6, 2.05, 0.55)},
                   true, 18));
  t.push_back(Make("variation_bar", {S::Rect(0, 0, 2.4, 0.55)}, true, 2, true));
  t.push_back(Make("wavebar", {S::Rect(0, 0, 2.6, 0.6)}, true, 4, true));
  t.push_back(Make("vboard", {S::Rect(-0.42, 0, 0.55, 1.9, 22), S::Rect(0.42, 0, 0.55, 1.9, -22)}, true, 22));
  t.push_back(Make("l3board", {S::Rect(-0.45, 0.1, 0.55, 1.6), S::Rect(0.15, -0.45, 1.25, 0.55)}, false, 11));
  t.push_back(Make("l5board", {S::Rect(-0.7, 0.1, 0.55, 2.4), S::Rect(0.2, -0.85, 2.35, 0.55)}, false, 26));
  t.push_back(Make("bshape",
                   {S::Rect(-0.5, 0, 0.55, 2.0), S::Rect(-0.1, 0.72, 0.9, 0.55), S::Rect(-0.1, -0.72, 0.9, 0.55),
                    S::Disc(0.35, 0.45, 0.45), S::Disc(0.35, -0.45, 0.45)},
                   false, 40));
  t.push_back(Make("moonshape2", {S::DiscMinusDisc(0, 0, 0.9, 0.45, 0.35, 0.62)}, false, 28));
  t.push_back(Make("ashape",
                   {S::Rect(-0.42, 0, 0.5, 2.0, -14), S::Rect(0.42, 0, 0.5, 2.0, 14), S::Rect(0, -0.2, 1.2, 0.45),
                    S::Rect(0, 0.82, 0.75, 0.45)},
                   true, 44));
  t.push_back(Make("tshape", {S::Rect(0, 0.72, 2.0, 0.55), S::Rect(0, -0.15, 0.55, 1.5)}, true, 9));
  t.push_back(Make("l1shape",
                   {S::Rect(-0.72, 0.5, 1.0, 0.55), S::Rect(0, 0, 0.55, 1.55), S::Rect(0.72, -0.5, 1.0, 0.55)}, false,
                   36));
  t.push_back(Make("l2shape", {S::Rect(0, 0, 0.55, 2.2), S::Rect(0.5, 0.83, 1.0, 0.55)}, false, 32));
  t.push_back(Make("basic_wood_New", {S::Rect(0, 0, 2.0, 0.7)}, true, 1, true));
  t.push_back(Make("Circle200_wood", {S::Disc(0, 0, 0.5)}, true, 7));
  t.push_back(Make("Circle400_wood", {S::Disc(0, 0, 1.0)}, true, 1));
  t.push_back(Make("Circle600_wood", {S::Disc(0, 0, 1.5)}, true, 15));
  t.push_back(Make("C_wood_new",
                   {S::Rect(-0.85, 0, 0.6, 2.2), S::Rect(0, 0.8, 2.2, 0.6), S::Rect(0, -0.8, 2.2, 0.6)}, false, 38));
  t.push_back(Make("square_wood", {S::Rect(0, 0, 1.4, 1.4)}, true, 3, true));
  t.push_back(Make("lightbrown", {S::Rect(0, 0, 2.8, 0.55)}, true, 6, true));
  t.push_back(Make("L_wood_new", {S::Rect(-0.65, 0.15, 0.6, 2.1), S::Rect(0.05, -0.6, 2.0, 0.6)}, false, 13));
  t.push_back(Make("redrec", {S::Polygon({{-1.0, -0.5}, {1.0, -0.5}, {0.7, 0.5}, {-0.7, 0.5}})}, true, 17));
  // The yellow square only takes nails inside its inscribed disc; its corners still cover holes.
  t.push_back(Make("yellowrect4", {S::Disc(0, 0, 0.7)}, true, 19, false, {S::Rect(0, 0, 1.4, 1.4)}));
  t.push_back(Make("beigerect", {S::Rect(0, 0, 2.0, 1.0)}, true, 5, true));
  t.push_back(Make("darkblue", {S::Polygon({{-0.9, -0.7}, {0.9, -0.7}, {-0.9, 0.7}})}, false, 21));
  t.push_back(Make("magenta0", {S::Disc(0, 0, 0.8)}, true, 23));
  t.push_back(Make("purple0", {S::Rect(0, 0, 2.2, 0.6)}, true, 2, true));
  t.push_back(Make("sky0", {S::Polygon({{-1.1, -0.38}, {0.7, -0.38}, {1.1, 0.38}, {-0.7, 0.38}})}, false, 25));
  t.push_back(Make("yellow3", {S::Rect(0, 0, 2.0, 0.6)}, true, 4, true));
  t.push_back(Make("paleblue", {S::Polygon({{0, -0.95}, {0.95, 0}, {0, 0.95}, {-0.95, 0}})}, true, 27));
  t.push_back(Make("E_wood_new", {S::Rect(0, 0, 0.6, 2.1), S::Rect(0.55, 0.75, 1.1, 0.6)}, false, 42));
  t.push_back(Make("orange0", {S::Disc(0, 0, 0.65)}, true, 29));
  t.push_back(Make("ss2pink", {S::Rect(0, 0, 1.8, 0.8)}, true, 31, true));
  return t;
}

const std::vector<BoardKindShape>& Table() {
  static const std::vector<BoardKindShape> table = Build();
  return table;
}

}  // namespace

std::span<const BoardKindShape> BoardCatalogue::All() { return Table(); }

const BoardKindShape* BoardCatalogue::Find(std::string_view kind) {
  for (const BoardKindShape& k : Table())
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace levelgen
