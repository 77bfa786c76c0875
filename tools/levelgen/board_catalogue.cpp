/*
 * Keeps one table of board kinds, first filled with built-in wood and then, on request,
 * overwritten kind by kind from JSON templates. LoadTemplates parses each file into outline
 * pieces, anchors and named extra points, and ShapeFromTemplate turns these into solid pieces by a
 * rule picked from the shape class name. All and Find hand out views into that same table, so a
 * later load changes what their callers see. The table has no lock, so loading or resetting must
 * not overlap with reads.
 */
#include "tools/levelgen/board_catalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/json/json.h"

namespace levelgen {

namespace {

using S = BoardShape;

// Builds a table entry and measures its size from the outline's vertices, falling back to the
// solid pieces when no outline is given. For "lshaped" the two rectangles span x from -0.875 to
// 0.975 and y from -0.9 to 1.1, which gives 1.85 by 2.0. Cuts are ignored, so a moon measures as
// its full disc.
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

// Pieces of one kind may overlap freely, because the distance to a shape is the minimum over its
// pieces. The stretchable flag is set only on kinds made of a single unrotated rectangle;
// stretching would distort the others.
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
  // The cut disc is centred at (0.55, 0.25), off the vertical axis, so the crescent is not its own
  // mirror image and the symmetric flag is false.
  t.push_back(Make("moonshaped", {S::DiscMinusDisc(0, 0, 1.0, 0.55, 0.25, 0.75)}, false, 24));
  t.push_back(Make("lshaped", {S::Rect(-0.6, 0.1, 0.55, 2.0), S::Rect(0.05, -0.62, 1.85, 0.55)}, false, 8));
  t.push_back(Make("shackle8", {S::Rect(0, 0, 0.55, 1.7), S::Disc(0, 0.9, 0.5), S::Disc(0, -0.9, 0.5)}, true, 30));
  // The bar crosses the ring's hole: (0, 0) is wood because of the bar, while (0, 0.4) is open,
  // being above the bar's half height of 0.3 and within the inner radius of 0.45.
  t.push_back(Make("cicle8", {S::Rect(0, 0, 2.1, 0.6), S::Ring(0, 0, 1.05, 0.45)}, true, 34));
  // The flat side lies at y = -0.4 and the arc rises to 0.75, so the size is 2.3 by 1.15.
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
                   {S::Rect(-0.45, 0, 0.6, 2.0, -14), S::Rect(0.45, 0, 0.6, 2.0, 14), S::Rect(0, -0.2, 1.3, 0.55),
                    S::Rect(0, 0.82, 0.8, 0.55)},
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

// Built on first use and then shared by the whole class. LoadTemplates edits entries in place and
// keeps their addresses, but ResetBuiltIn replaces the contents, so pointers and spans taken
// earlier must not be used after it.
std::vector<BoardKindShape>& Table() {
  static std::vector<BoardKindShape> table = Build();
  return table;
}

// Keeps the part of a convex polygon on the left of the directed line through `a` along `d`.
std::vector<Point2> ClipLeft(const std::vector<Point2>& poly, Point2 a, Point2 d) {
  // Walks the edges once, keeping corners on the left or on the line and adding a point where an
  // edge crosses it. The result is empty when the whole polygon lies to the right.
  std::vector<Point2> out;
  auto side = [&](Point2 p) { return Point2::Cross(d, p - a); };
  for (size_t i = 0; i < poly.size(); ++i) {
    Point2 p = poly[i], q = poly[(i + 1) % poly.size()];
    double sp = side(p), sq = side(q);
    if (sp >= 0) out.push_back(p);
    // The side values shrink linearly along the edge, so their ratio places the crossing: 3 at p
    // and -1 at q put it 3 / (3 + 1) = 0.75 of the way to q. A corner exactly on the line can come
    // out twice, which PolygonDistance tolerates as a zero-length edge.
    if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  return out;
}

}  // namespace

// Works on a local shape and assigns `out` only at the end, so a failure leaves the caller's shape
// untouched. The anchors are read by position, and their meaning depends on the class.
bool BoardCatalogue::ShapeFromTemplate(const std::string& cls, const std::vector<std::vector<Point2>>& outline,
                                       const std::vector<Point2>& a,
                                       const std::vector<std::pair<std::string, Point2>>& extras, BoardShape& out,
                                       std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = cls + ": " + why;
    return false;
  };
  // Takes the first extra with that name and leaves p as it was when there is none.
  auto extra = [&](const char* name, Point2& p) {
    for (const auto& [n, q] : extras)
      if (n == name) {
        p = q;
        return true;
      }
    return false;
  };
  BoardShape shape;
  // Pieces with fewer than three points enclose no area and are dropped; if that leaves nothing,
  // the template is refused.
  for (const auto& piece : outline)
    if (piece.size() >= 3) shape.outline.push_back(S::Polygon(piece));
  if (shape.outline.empty()) return fail("no outline");
  // Reads four anchors per rectangle but uses only the first, second and fourth; the third corner
  // is computed. (0, 0), (3, 0) and (0, 0.6) give (3, 0.6) as the missing corner, so the piece is
  // always a parallelogram and therefore convex. The size check comes first, so a short list adds
  // no piece.
  auto rects = [&](int count) {
    if (static_cast<int>(a.size()) < 4 * count) return false;
    for (int i = 0; i < count; ++i) {
      Point2 p0 = a[4 * i], p1 = a[4 * i + 1], p3 = a[4 * i + 3];
      shape.solid.push_back(S::Polygon({p0, p1, p1 + (p3 - p0), p3}));
    }
    return true;
  };
  // The second point only fixes the radius: with the centre at the origin, a rim point (0.6, 0.8)
  // gives radius 1.
  auto disc = [&](Point2 c, Point2 rim) {
    ShapePiece d = S::Disc(c.x, c.y, (rim - c).Length());
    shape.solid.push_back(d);
  };
  // The lists r1 to r4 group the classes by how many rectangles they are made of, hence 4, 8, 12
  // or 16 anchors. Names must match exactly, including case.
  static const std::vector<std::string> r1 = {"barBoard", "basicwoodNewBoard", "board275x100", "board400x100",
                                              "board550x100item", "board700x100", "PurpleBoard", "squareBoard",
                                              "squarewoodBoard", "variationbarBoard", "Waveboard"};
  static const std::vector<std::string> r2 = {"EShapeBoard", "EwoodnewBoard", "L2ShapeBoard", "L3ShapeBoard",
                                              "L5ShapeBoard", "LBoard", "LShapeBoard", "LWoodNewBoard", "PlusBoard",
                                              "PlusshapeBoard", "TshapeBoard", "Vboard", "WavyBoard", "wboard"};
  static const std::vector<std::string> r3 = {"cshapeBoard", "CwoodnewBoard", "L1shapeBoard", "uboard",
                                              "ushapeBoard"};
  static const std::vector<std::string> r4 = {"aboard", "boardW"};
  static const std::vector<std::string> discs = {"Circle200woodBoard", "Circle400woodBoard", "Circle600woodBoard",
                                                 "MagentaBoard", "OrangeBoard", "SolidCicleBoard",
                                                 "YellowrecwoodBoard"};
  static const std::vector<std::string> byCollider = {"Board_Item", "board400x175", "BeigeRecBoard", "LightBrownBar",
                                                      "SS2PINKBoard", "Yellow3Bar"};
  auto in = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), cls) != v.end(); };
  const Point2 centre{0, 0};
  if (in(r1)) {
    if (!rects(1)) return fail("needs 4 anchors");
  } else if (in(r2)) {
    if (!rects(2)) return fail("needs 8 anchors");
  } else if (in(r3)) {
    if (!rects(3)) return fail("needs 12 anchors");
  } else if (in(r4)) {
    if (!rects(4)) return fail("needs 16 anchors");
  } else if (in(discs)) {
    if (a.empty()) return fail("needs 1 anchor");
    disc(centre, a[0]);
  } else if (in(byCollider)) {
    shape.solid = shape.outline;  // the test asks the board's own collider
    // An empty outline means "same as solid", so the pieces need not be stored twice.
    shape.outline.clear();
  } else if (cls == "Cicle150") {
    if (a.empty()) return fail("needs 1 anchor");
    // Only the anchor's height counts here: (0.2, -0.75) gives radius 0.75.
    shape.solid.push_back(S::Disc(0, 0, std::abs(a[0].y)));
  } else if (cls == "trigleBoard" || cls == "DarkblueRecBoard") {
    if (a.size() < 3) return fail("needs 3 anchors");
    // Polygon puts the corners in counter-clockwise order, so the anchors may run either way
    // round, but they must follow the edge.
    shape.solid.push_back(S::Polygon({a[0], a[1], a[2]}));
  } else if (cls == "PaleBlueBoard" || cls == "RedRectBoard" || cls == "Shapes22Board" || cls == "SkyBoard") {
    if (a.size() < 4) return fail("needs 4 anchors");
    shape.solid.push_back(S::Polygon({a[0], a[1], a[2], a[3]}));
  } else if (cls == "HalfCicle") {
    if (a.size() < 3) return fail("needs 3 anchors");
    // The third anchor is the centre and the first lies on the rim. The cut line runs from the
    // centre towards the second anchor, and the part to its left stays: centre (0, 0) and second
    // anchor (1, 0) keep the upper half.
    ShapePiece d = S::Disc(a[2].x, a[2].y, (a[0] - a[2]).Length());
    d.polygon = ClipLeft(d.polygon, a[1], a[1] - a[2]);
    if (d.polygon.size() < 3) return fail("empty half disc");
    shape.solid.push_back(S::Polygon(d.polygon));
  } else if (cls == "MoonBoard" || cls == "Moon2Board") {
    Point2 c2;
    if (a.size() < 2 || !extra("cicle2", c2)) return fail("needs 2 anchors and cicle2");
    // The first anchor's distance from the origin is the outer radius. The bite is centred on
    // cicle2 and reaches the second anchor.
    shape.solid.push_back(S::DiscMinusDisc(0, 0, a[0].Length(), c2.x, c2.y, (a[1] - c2).Length()));
  } else if (cls == "Cilce8") {
    if (a.size() < 6 || !rects(1)) return fail("needs 6 anchors");
    // Anchors 0 to 3 are the bar; the fifth gives the inner radius and the sixth the outer, both
    // measured from the origin.
    shape.solid.push_back(S::Ring(0, 0, a[5].Length(), a[4].Length()));
  } else if (cls == "Shackle8") {
    Point2 c4, c5;
    // The size test comes first because rects(1) checks only the four anchors it uses, while the
    // discs below read the fifth and sixth.
    if (a.size() < 6 || !rects(1) || !extra("Cicle4", c4) || !extra("Cicle5", c5))
      return fail("needs 6 anchors, Cicle4 and Cicle5");
    disc(c4, a[4]);
    disc(c5, a[5]);
  } else if (cls == "BshapeBoard") {
    // Three rectangles use anchors 0 to 11; the last four are two pairs of disc centre and rim
    // point.
    if (a.size() < 16 || !rects(3)) return fail("needs 16 anchors");
    disc(a[12], a[13]);
    disc(a[14], a[15]);
  } else {
    return fail("unknown shape class");
  }
  // Must follow the last added piece, since the bounding circles let distance queries skip far
  // pieces.
  shape.ComputeBounds();
  out = std::move(shape);
  return true;
}

// Handles each kind on its own, so one bad file does not stop the rest from loading.
std::vector<std::string> BoardCatalogue::LoadTemplates(const std::string& directory) {
  std::vector<std::string> missing;
  for (BoardKindShape& k : Table()) {
    std::ifstream in(directory + "/" + k.kind + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Reading through rdbuf leaves the stream's own state alone, so `in` still tells whether the
    // file opened.
    engine::JsonResult<engine::Json> parsed =
        in ? engine::JsonParse(text.str(), k.kind) : engine::JsonResult<engine::Json>::Failure("missing");
    std::string error;
    bool ok = parsed.Ok() && parsed.Value().is_object();
    if (ok) {
      try {
        const engine::Json& j = parsed.Value();
        auto point = [](const engine::Json& p) { return Point2{p.value("x", 0.0), p.value("y", 0.0)}; };
        std::vector<std::vector<Point2>> outline;
        // The outline is required, as at() throws without it; anchors and extras default to empty
        // lists, and the shape class then decides whether that is enough.
        for (const engine::Json& piece : j.at("outline")) {
          std::vector<Point2> pts;
          for (const engine::Json& p : piece.at("points")) pts.push_back(point(p));
          outline.push_back(pts);
        }
        std::vector<Point2> anchors;
        for (const engine::Json& p : j.value("anchors", engine::Json::array())) anchors.push_back(point(p));
        std::vector<std::pair<std::string, Point2>> extras;
        for (const engine::Json& e : j.value("extras", engine::Json::array()))
          extras.emplace_back(e.value("name", std::string()), point(e));
        BoardShape shape;
        ok = ShapeFromTemplate(j.value("shapeClass", std::string()), outline, anchors, extras, shape, &error);
        if (ok) {
          k.shape = std::move(shape);
          // The sprite size is optional. Without it the entry keeps the size it already had;
          // nothing is measured from the new outline.
          k.width = j.value("spriteWidth", k.width);
          k.height = j.value("spriteHeight", k.height);
        }
      } catch (const std::exception&) {
        // A value of the wrong type throws inside the JSON access; catching it here turns it into
        // a reported kind.
        ok = false;
      }
    }
    // The reason is added only when ShapeFromTemplate gave one, as in "bar (barBoard: needs 4
    // anchors)"; a file that did not open gives just "bar".
    if (!ok) missing.push_back(k.kind + (error.empty() ? "" : " (" + error + ")"));
  }
  return missing;
}

void BoardCatalogue::ResetBuiltIn() { Table() = Build(); }

std::span<const BoardKindShape> BoardCatalogue::All() { return Table(); }

// Compares the whole name, case included. The pointer leads into the shared table and is not a
// copy.
const BoardKindShape* BoardCatalogue::Find(std::string_view kind) {
  for (const BoardKindShape& k : Table())
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace levelgen
