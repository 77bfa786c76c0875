// What the player sees is what the physics holds: every board kind is placed by the real builder, drawn by the real
// renderer, and probed on the screenshot just inside and just outside the collider outline the state reports —
// plain and sliced, at several scales and turns. Outside, only the backdrop may show (its board's shadow may darken
// it); inside, only wood. A hole cut into a stretched board is round and as large as on any
// other board.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

const std::string kResources = std::string(SCREWFALL_SOURCE_RESOURCES);

const char* const kKinds[] = {
    "bar",          "wavy",          "solidcicle",     "eshaped",        "square",        "plusshaped",
    "cshaped",      "moonshaped",    "lshaped",        "shackle8",       "cicle8",        "halfcicle",
    "triangle",     "ushaped",       "variation_bar",  "wavebar",        "vboard",        "l3board",
    "l5board",      "bshape",        "moonshape2",     "ashape",         "tshape",        "l1shape",
    "l2shape",      "basic_wood_New", "Circle200_wood", "Circle400_wood", "Circle600_wood", "C_wood_new",
    "square_wood",  "lightbrown",    "L_wood_new",     "redrec",         "yellowrect4",   "beigerect",
    "darkblue",     "magenta0",      "purple0",        "sky0",           "yellow3",       "paleblue",
    "E_wood_new",   "orange0",       "ss2pink"};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A screenshot read back; y counts from the bottom like the protocol's screen points.
class Shot {
 public:
  explicit Shot(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return;
    m_w = s->w;
    m_h = s->h;
    m_px.resize(static_cast<size_t>(m_w) * m_h * 4);
    for (int y = 0; y < m_h; ++y)
      std::memcpy(&m_px[static_cast<size_t>(y) * m_w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(m_w) * 4);
    SDL_FreeSurface(s);
  }
  bool ok() const { return m_w > 0; }
  bool Inside(double x, double y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
  Rgb At(double x, double y) const {
    const int ix = static_cast<int>(std::floor(x)), iy = m_h - 1 - static_cast<int>(std::floor(y));
    const uint8_t* p = &m_px[(static_cast<size_t>(iy) * m_w + ix) * 4];
    return {p[0], p[1], p[2]};
  }

 private:
  int m_w = 0, m_h = 0;
  std::vector<uint8_t> m_px;
};

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The backdrop as it was, or darkened evenly by a board's drop shadow: no wood.
bool Backdrop(Rgb pixel, Rgb backdrop) {
  if (Distance(pixel, backdrop) <= 24) return true;
  const double k = static_cast<double>(pixel.r + pixel.g + pixel.b) / std::max(1, backdrop.r + backdrop.g + backdrop.b);
  if (k < 0.55 || k > 1.0) return false;
  return std::abs(pixel.r - backdrop.r * k) + std::abs(pixel.g - backdrop.g * k) + std::abs(pixel.b - backdrop.b * k) <= 24;
}

Json Cmd(AppSession& app, const Json& command) {
  Json a = app.SendJson(command);
  EXPECT_TRUE(a.is_object() && a.value("ok", false)) << command.dump() << " -> " << a.dump();
  return a;
}

struct Config {
  const char* name;
  bool sliced;
  double sx, sy, rot;
};
const Config kConfigs[] = {
    {"plain", false, 1.0, 1.0, 0.0},
    {"plain stretched and turned", false, 1.25, 0.8, -20.0},
    {"sliced wider", true, 1.3, 1.0, 0.0},
    {"sliced taller and turned", true, 0.75, 1.2, 30.0},
};

Json Template(const std::string& kind) {
  std::ifstream in(kResources + "/Wexo/BoardTemplates/" + kind + ".json");
  std::stringstream s;
  s << in.rdbuf();
  return Json::parse(s.str(), nullptr, false);
}

// One stage file: the board (if any) and a hole far off so the stage is not empty.
std::string StageText(const std::string& kind, const Config& c, const Json& tmpl, const std::string& extra = "") {
  Json board = {{"pos", {{"x", 0}, {"y", 0.6}, {"z", 0}}},
                {"scale", {{"x", c.sx}, {"y", c.sy}, {"z", 1}}},
                {"rot", {{"x", 0}, {"y", 0}, {"z", c.rot}}},
                {"layer", 0},
                {"material", "wood_red"},
                {"sliced", {{"x", c.sliced ? tmpl.value("spriteWidth", 1.0) : 0.0},
                            {"y", c.sliced ? tmpl.value("spriteHeight", 1.0) : 0.0}}}};
  std::string text;
  if (!kind.empty()) text += "board:" + kind + "~~" + board.dump() + "||";
  text += R"(slot:h~~{"pos":{"x":-3.2,"y":-4.5,"z":0},"scale":{"x":1,"y":1,"z":1},"rot":{"x":0,"y":0,"z":0}}||)";
  return text + extra;
}

struct Frame {
  Json state;
  std::string shot;
};

Frame Load(AppSession& app, const TempDir& dir, const std::string& text, const std::string& name) {
  const std::string level = dir.path() + "/" + name + ".txt", shot = dir.path() + "/" + name + ".png";
  std::ofstream(level) << text;
  Cmd(app, {{"cmd", "load_file"}, {"path", level}, {"stage", 0}});
  // Picture and state of the same frame: no time passes between them.
  Cmd(app, {{"cmd", "screenshot"}, {"path", shot}});
  return {Cmd(app, {{"cmd", "state"}})["state"], shot};
}

struct Pt {
  double x, y;
};

double SegmentDistance(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Even-odd over every loop, with the distance to the nearest edge.
bool InOutline(const std::vector<std::vector<Pt>>& loops, Pt p, double& edgeDistance) {
  bool in = false;
  edgeDistance = 1e9;
  for (const auto& loop : loops)
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
      const Pt a = loop[i], b = loop[(i + 1) % n];
      edgeDistance = std::min(edgeDistance, SegmentDistance(p, a, b));
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    }
  return in;
}

std::vector<std::vector<Pt>> Loops(const Json& board) {
  std::vector<std::vector<Pt>> loops;
  auto add = [&](const Json& loop) {
    std::vector<Pt> pts;
    for (const Json& p : loop) pts.push_back({p[0].get<double>(), p[1].get<double>()});
    if (pts.size() >= 3) loops.push_back(std::move(pts));
  };
  add(board["outline"]);
  if (board.contains("outlineHoles"))
    for (const Json& h : board["outlineHoles"]) add(h);
  return loops;
}

TEST(BoardPicture, WoodCoversItsColliderAndStopsAtItsEdges) {
  TempDir dir;
  AppSession app(dir.path());
  const Frame empty = Load(app, dir, StageText("", kConfigs[0], Json()), "backdrop");
  const Shot backdrop(empty.shot);
  ASSERT_TRUE(backdrop.ok());
  const Json camera = empty.state["camera"];
  ASSERT_TRUE(camera.is_object()) << empty.state.dump();
  const double ppu = camera["pixelsPerUnit"].get<double>();
  const Pt cam{camera["position"][0].get<double>(), camera["position"][1].get<double>()};
  auto toScreen = [&](Pt w) { return Pt{(w.x - cam.x) * ppu + 270.0, (w.y - cam.y) * ppu + 480.0}; };
  // Three screen pixels on either side of the outline: the edge itself may blend, these may not.
  const double d = 3.0 / ppu;
  int kindsChecked = 0;
  for (const char* kind : kKinds) {
    const Json tmpl = Template(kind);
    ASSERT_TRUE(tmpl.is_object()) << kind;
    for (const Config& c : kConfigs) {
      const std::string label = std::string(kind) + " " + c.name;
      const Frame f = Load(app, dir, StageText(kind, c, tmpl), "board");
      const Shot shot(f.shot);
      ASSERT_TRUE(shot.ok()) << label;
      ASSERT_EQ(f.state["boards"].size(), 1u) << label;
      const auto loops = Loops(f.state["boards"][0]);
      ASSERT_FALSE(loops.empty()) << label << ": no outline in the state";
      int inside = 0, outside = 0, badIn = 0, badOut = 0;
      std::string firstBad;
      // Corners are rounded off in the picture: probes keep away from every sharp corner of the outline.
      std::vector<Pt> corners;
      for (const auto& loop : loops)
        for (size_t i = 0, n = loop.size(); i < n; ++i) {
          const Pt a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
          const double turn = std::fabs(std::atan2((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x),
                                                   (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y)));
          if (turn > 0.35) corners.push_back(b);
        }
      for (const auto& loop : loops)
        for (size_t i = 0, n = loop.size(); i < n; ++i) {
          const Pt a = loop[i], b = loop[(i + 1) % n];
          const double len = std::hypot(b.x - a.x, b.y - a.y);
          if (len < 0.08) continue;
          const Pt along{(b.x - a.x) / len, (b.y - a.y) / len};
          for (double t : {0.25, 0.5, 0.75}) {
            const Pt m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            bool nearCorner = false;
            for (const Pt& k : corners) nearCorner = nearCorner || std::hypot(m.x - k.x, m.y - k.y) < 0.15;
            if (nearCorner) continue;
            for (int side : {+1, -1}) {
              const Pt p{m.x - along.y * d * side, m.y + along.x * d * side};
              double edge;
              const bool in = InOutline(loops, p, edge);
              if (edge < 0.9 * d) continue;  // close to another edge of the board
              const Pt s = toScreen(p);
              if (!shot.Inside(s.x, s.y) || s.y < 160 || s.y > 820) continue;  // off screen or under the HUD
              const int diff = Distance(shot.At(s.x, s.y), backdrop.At(s.x, s.y));
              const bool bad = in ? diff < 60 : !Backdrop(shot.At(s.x, s.y), backdrop.At(s.x, s.y));
              (in ? inside : outside) += 1;
              (in ? badIn : badOut) += bad;
              if (bad && firstBad.empty()) {
                std::ostringstream o;
                o << (in ? "backdrop inside" : "wood outside") << " the collider at world (" << p.x << ", " << p.y
                  << "), screen (" << s.x << ", " << s.y << "), colour difference " << diff;
                firstBad = o.str();
              }
            }
          }
        }
      EXPECT_GE(inside, 4) << label << ": too few probes inside";
      EXPECT_GE(outside, 4) << label << ": too few probes outside";
      // One stray inner probe in twenty is let pass: headless, the software renderer turns a picture as a whole and
      // may set it down a pixel or two off its exact place (seen on turned, off-centre kinds such as "ushaped"). A
      // board drawn short of its collider misses every probe along its edges.
      EXPECT_LE(badIn, inside / 20) << label << ": " << badIn << " of " << inside << " inner probes; first: " << firstBad;
      EXPECT_EQ(badOut, 0) << label << ": " << badOut << " of " << outside << " outer probes; first: " << firstBad;
    }
    ++kindsChecked;
  }
  EXPECT_EQ(kindsChecked, 45);
  EXPECT_EQ(app.Quit(), 0);
}

// The see-through opening of an open board hole, measured from its centre along x and y (screen pixels).
void Opening(const Shot& shot, const Shot& backdrop, Pt c, double& wide, double& high) {
  auto run = [&](double dx, double dy) {
    int n = 0;
    while (n < 200 && shot.Inside(c.x + dx * (n + 1), c.y + dy * (n + 1)) &&
           Backdrop(shot.At(c.x + dx * (n + 1), c.y + dy * (n + 1)), backdrop.At(c.x + dx * (n + 1), c.y + dy * (n + 1))))
      ++n;
    return n;
  };
  wide = run(1, 0) + run(-1, 0) + 1;
  high = run(0, 1) + run(0, -1) + 1;
}

TEST(BoardPicture, AHoleInAStretchedBoardIsRoundAndAsLargeAsAnyOther) {
  TempDir dir;
  AppSession app(dir.path());
  const std::string hidden =
      R"(savable:nailhidden~~{"pos":{"x":0.6,"y":0.6,"z":0},"scale":{"x":1,"y":1,"z":1},"rot":{"x":0,"y":0,"z":0}}||)";
  const Frame empty = Load(app, dir, StageText("", kConfigs[0], Json()), "backdrop");
  const Shot backdrop(empty.shot);
  ASSERT_TRUE(backdrop.ok());
  const double ppu = empty.state["camera"]["pixelsPerUnit"].get<double>();
  const Json tmpl = Template("bar");
  struct Row {
    const char* name;
    Config c;
  };
  const Row rows[] = {
      {"plain", {"plain", false, 1.0, 1.0, 0.0}},
      {"plain stretched", {"plain stretched", false, 1.6, 0.9, 0.0}},
      {"sliced wider", {"sliced wider", true, 1.6, 1.0, 0.0}},
      {"sliced taller", {"sliced taller", true, 0.8, 1.5, 0.0}},
  };
  double reference = 0;
  for (const Row& r : rows) {
    const Frame f = Load(app, dir, StageText("bar", r.c, tmpl, hidden), "hole");
    const Shot shot(f.shot);
    ASSERT_TRUE(shot.ok()) << r.name;
    // The board has fallen a little since it was placed; its hole went with it.
    ASSERT_EQ(f.state["boards"].size(), 1u);
    const Json& pos = f.state["boards"][0]["position"];
    const Pt cam{f.state["camera"]["position"][0].get<double>(), f.state["camera"]["position"][1].get<double>()};
    const Pt centre{(pos[0].get<double>() + 0.6 - cam.x) * ppu + 270.0,
                    (pos[1].get<double>() - cam.y) * ppu + 480.0};
    double wide = 0, high = 0;
    Opening(shot, backdrop, centre, wide, high);
    EXPECT_GT(wide, 10) << r.name << ": no open hole at the hidden nail";
    EXPECT_NEAR(wide, high, 2.0) << r.name << ": the hole is not round";
    if (reference == 0) reference = wide;
    EXPECT_NEAR(wide, reference, 2.0) << r.name << ": the hole is not the size it has on a plain board";
  }
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
