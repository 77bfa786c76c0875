/*
 * Draws a stage as one SVG picture. Boards take their outlines and poses from the built
 * StageModel, while holes, locks, keys, hidden nails and booms are read straight from the stage
 * description. SVG paints in the order of the text, so what is appended later covers what came
 * before: background, boards, hole marks, booms and last the title.
 */
#include "tools/levelgen/stage_preview.h"

#include <cstdio>

#include "tools/levelgen/board_catalogue.h"
#include "tools/levelgen/stage_model_builder.h"

namespace levelgen {

namespace {
// Pixels per world unit; marks such as hole circles have fixed pixel sizes instead.
constexpr double kPx = 80;

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}
}  // namespace

std::string StagePreview::Svg(const StageDescription& stage, const StageFrame& frame, const std::string& title) {
  // The whole camera view: half height = camera size, width for a 9 : 19.5 screen.
  const double halfH = frame.cameraSize, halfW = halfH * 9.0 / 19.5;
  // With a camera size of 9 the view is centred on y = -1, so it spans y from -10 to 8 and is 1440
  // pixels high.
  const double cy = frame.cameraSize == 9 ? -1.0 : 0.0;
  const double w = 2 * halfW * kPx, h = 2 * halfH * kPx;
  auto X = [&](double x) { return Num((x + halfW) * kPx); };
  // World y grows upwards and SVG y downwards, hence the subtraction: in that same view y = 8
  // lands on pixel 0 and y = -1 on 720.
  auto Y = [&](double y) { return Num((cy + halfH - y) * kPx); };
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\">\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#2b3a4a\"/>\n";
  s += "<rect x=\"" + X(frame.left) + "\" y=\"" + Y(frame.top) + "\" width=\"" + Num((frame.right - frame.left) * kPx) +
       "\" height=\"" + Num((frame.top - frame.bottom) * kPx) + "\" fill=\"none\" stroke=\"#55677a\" stroke-dasharray=\"6 6\"/>\n";
  static const char* kLayer[] = {"#d9a066", "#b5651d", "#8fbf5a", "#5a9bd5", "#c070c0", "#e0d050", "#d05050"};
  // No problem list is passed, so a board of unknown kind is left out of the picture without a
  // word.
  StageModel model = StageModelBuilder::Build(stage, frame);
  // Boards from the lowest layer up, like the game draws them.
  for (int layer = 0; layer <= 6; ++layer)
    for (size_t b = 0; b < model.boards.size(); ++b) {
      const ModelBoard& mb = model.boards[b];
      if (mb.layer != layer) continue;
      for (const ShapePiece& piece : mb.shape.OutlinePieces()) {
        auto poly = [&](const std::vector<Point2>& pts, const char* fill, const char* stroke, double opacity) {
          std::string p = "<polygon points=\"";
          for (Point2 q : pts) {
            // The outline already carries the board's scale, so only the turn and the shift to its
            // centre remain.
            Point2 wq = Point2::Rotate(q, mb.rotation) + mb.pos;
            p += X(wq.x) + "," + Y(wq.y) + " ";
          }
          p += "\" fill=\"" + std::string(fill) + "\" fill-opacity=\"" + Num(opacity) + "\" stroke=\"" + stroke +
               "\" stroke-width=\"2\"/>\n";
          return p;
        };
        s += poly(piece.polygon, kLayer[layer % 7], "#3a2410", 0.85);
        // A cut is painted over the piece rather than left open, so its fill must stay equal to
        // the background colour; boards of lower layers do not show through it.
        if (!piece.cut.empty()) s += poly(piece.cut, "#2b3a4a", "#3a2410", 1.0);
      }
      if (stage.boards[b].record.bomb == 1) {
        Point2 c = Point2::Rotate(mb.centroidLocal, mb.rotation) + mb.pos;
        s += "<circle cx=\"" + X(c.x) + "\" cy=\"" + Y(c.y) + "\" r=\"16\" fill=\"#202020\" stroke=\"#ff5020\" stroke-width=\"3\"/>\n";
      }
    }
  for (size_t i = 0; i < stage.slots.size(); ++i) {
    const game::Slot& sl = stage.slots[i];
    s += "<circle cx=\"" + X(sl.pos.x) + "\" cy=\"" + Y(sl.pos.y) + "\" r=\"14\" fill=\"#101820\" fill-opacity=\"0.7\" stroke=\"#c8d0d8\" stroke-width=\"2\"/>\n";
    // This follows the slot's own flag, so a nail is drawn even when the stage lists none at that
    // spot.
    if (sl.hasNail)
      s += "<circle cx=\"" + X(sl.pos.x) + "\" cy=\"" + Y(sl.pos.y) + "\" r=\"10\" fill=\"#c0c8d0\" stroke=\"#505860\" stroke-width=\"2\"/>\n";
    if (sl.hasLock) {
      // X and Y return finished text, so a pixel offset has to be added before Num; 9 is half the
      // side of 18 and centres the square on the hole.
      s += "<rect x=\"" + Num((sl.pos.x + halfW) * kPx - 9) + "\" y=\"" + Num((cy + halfH - sl.pos.y) * kPx - 9) +
           "\" width=\"18\" height=\"18\" fill=\"none\" stroke=\"#ffd700\" stroke-width=\"3\"/>\n";
      // The key position is an offset from the hole, and zero means there is no key to draw. The
      // dashed line ties the key to its lock.
      if (sl.positionKey.IsNonZero()) {
        double kx = sl.pos.x + sl.positionKey.x, ky = sl.pos.y + sl.positionKey.y;
        s += "<circle cx=\"" + X(kx) + "\" cy=\"" + Y(ky) + "\" r=\"8\" fill=\"#ffd700\"/>\n";
        s += "<line x1=\"" + X(kx) + "\" y1=\"" + Y(ky) + "\" x2=\"" + X(sl.pos.x) + "\" y2=\"" + Y(sl.pos.y) +
             "\" stroke=\"#ffd700\" stroke-opacity=\"0.4\" stroke-dasharray=\"4 4\"/>\n";
      }
    }
    if (sl.hasLockAds)
      s += "<text x=\"" + Num((sl.pos.x + halfW) * kPx - 10) + "\" y=\"" + Num((cy + halfH - sl.pos.y) * kPx + 6) +
           "\" font-size=\"16\" fill=\"#ff6060\">AD</text>\n";
    // The label is the slot's index, the same number a StageMove uses, so a written plan can be
    // followed on the picture.
    s += "<text x=\"" + Num((sl.pos.x + halfW) * kPx + 14) + "\" y=\"" + Num((cy + halfH - sl.pos.y) * kPx - 12) +
         "\" font-size=\"13\" fill=\"#ffffff\">h" + std::to_string(i) + "</text>\n";
  }
  for (const game::Nail& n : stage.hiddenNails)
    s += "<circle cx=\"" + X(n.pos.x) + "\" cy=\"" + Y(n.pos.y) + "\" r=\"17\" fill=\"none\" stroke=\"#80ffff\" stroke-width=\"2\" stroke-dasharray=\"3 3\"/>\n";
  // A "Move" boom shows its Alive count, any other type its TimeDeath.
  for (const game::Boom& b : stage.booms)
    s += "<circle cx=\"" + X(b.pos.x) + "\" cy=\"" + Y(b.pos.y) + "\" r=\"18\" fill=\"#202020\" stroke=\"#ff3030\" stroke-width=\"3\"/>\n<text x=\"" +
         Num((b.pos.x + halfW) * kPx - 8) + "\" y=\"" + Num((cy + halfH - b.pos.y) * kPx + 6) +
         "\" font-size=\"16\" fill=\"#ffffff\">" + std::to_string(b.type == "Move" ? b.Alive : b.TimeDeath) + "</text>\n";
  s += "<text x=\"10\" y=\"24\" font-size=\"20\" fill=\"#ffffff\">" + title + "</text>\n</svg>\n";
  return s;
}

}  // namespace levelgen
