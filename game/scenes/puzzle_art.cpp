#include "game/scenes/puzzle_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "game/art/board_outline.h"
#include "game/level_format/board_kinds.h"
#include "game/puzzle/puzzle_templates.h"
#include "game/scenes/art_sprites.h"

namespace game {
namespace {

// Names the templates use → pictures of the art library (skin 0 until skins are chosen), with the width each
// picture is drawn at in its object's own units (0 keeps the picture's own size). Sizes are for a screw of file
// scale 1 (drawn at 1.35): the head (0.44) sits inside the board hole cut at 1.7 × (0.44 rim, 0.2 mask radius).
struct Alias {
  const char* name;
  const char* art;
  float width;
};
const Alias kAliases[] = {
    {"screw_head", "screw_head_0", 0.44f},
    {"screw_outline", "screw_outline_0", 0.5f},
    {"screw_foot", "screw_foot", 0.085f},  // the shank: 0.21 long, hidden under the resting head
    {"hole", "hole_0", 0.66f},
    {"board_hole_rim", "board_hole", 0.44f},
    {"lock", "lock", 0.0f},
    {"key", "key", 0.0f},
    {"ad_lock", "ad_marker", 0.0f},
    {"bomb", "bomb_move", 0.0f},
    {"background", "background", 0.0f},
};
constexpr float kHeadWidth = 0.44f;

// A sprite drawn `width` wide under a transform of `scale`.
engine::Sprite Sized(engine::Sprite s, float width, float scale) {
  if (s.valid() && width > 0) s.pixelsPerUnit = static_cast<float>(s.rect.width) * scale / width;
  return s;
}

bool UnderHead(std::string_view name) { return name == "screw_head" || name == "screw_outline"; }

double Area(const std::vector<engine::PointF>& poly) {
  double a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const engine::PointF& p = poly[i];
    const engine::PointF& q = poly[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a * 0.5;
}

// The convex pieces of a board's collider joined back into its outline. Drawing the pieces one by one would leave
// hairline seams (and pinholes where several meet) along the shared edges, so every edge two pieces share is
// dropped and the remaining edges are chained into closed loops. When the pieces do not meet edge to edge (the
// chain breaks or the area changes) the pieces are drawn as they are.
BoardOutline OutlineOf(const BoardTemplate& data) {
  using Key = std::pair<long, long>;
  auto key = [](const engine::PointF& p) {
    return Key{std::lround(p.x * 1e4), std::lround(p.y * 1e4)};
  };
  BoardOutline pieces;
  double piecesArea = 0;
  for (const TemplatePiece& piece : data.outline) {
    std::vector<engine::PointF> points;
    for (const TemplatePoint& p : piece.points) points.push_back({p.x, p.y});
    if (points.size() < 3) continue;
    if (Area(points) < 0) std::reverse(points.begin(), points.end());
    piecesArea += Area(points);
    pieces.polygons.push_back(std::move(points));
  }
  std::map<std::pair<Key, Key>, int> edges;  // directed edge → count
  std::map<Key, engine::PointF> where;
  for (const auto& poly : pieces.polygons)
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
      Key a = key(poly[i]), b = key(poly[(i + 1) % n]);
      if (a == b) continue;
      where[a] = poly[i];
      auto back = edges.find({b, a});
      if (back != edges.end()) {
        if (--back->second == 0) edges.erase(back);
      } else {
        ++edges[{a, b}];
      }
    }
  std::map<Key, Key> next;
  for (const auto& [edge, count] : edges) {
    if (count != 1 || next.count(edge.first)) return pieces;  // not a simple boundary
    next[edge.first] = edge.second;
  }
  BoardOutline joined;
  double joinedArea = 0;
  while (!next.empty()) {
    std::vector<engine::PointF> loop;
    Key start = next.begin()->first, at = start;
    do {
      auto it = next.find(at);
      if (it == next.end()) return pieces;
      loop.push_back(where[at]);
      at = it->second;
      next.erase(it);
    } while (at != start);
    joinedArea += Area(loop);  // holes run the other way round and subtract
    joined.polygons.push_back(std::move(loop));
  }
  if (joined.Empty() || std::fabs(joinedArea - piecesArea) > 0.01 * piecesArea + 1e-6) return pieces;
  return joined;
}

}  // namespace

void PuzzleArt::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  // The head and its outline sit under a transform at the rest scale, so their pictures are enlarged to match.
  for (const Alias& a : kAliases) {
    float scale = UnderHead(a.name) ? PuzzleTemplates::kHeadRestScale : 1.0f;
    engine::Sprite s = Sized(ArtSprites::Get(a.art), a.width, scale);
    if (s.valid()) engine::SpriteLibrary::Register(a.name, s);
  }
  // Screw skins replace the head's picture, so they get the same size.
  for (const char* skin : {"s0_color_01", "s0_color_02", "s1_color_03", "s1_color_04", "s1_color_05", "s0_color_06"}) {
    engine::Sprite s = Sized(ArtSprites::Get(skin), kHeadWidth, PuzzleTemplates::kHeadRestScale);
    if (s.valid()) engine::SpriteLibrary::Register(skin, s);
  }
  for (const BoardKindInfo& kind : BoardKinds::All()) {
    std::string name(kind.kind);
    auto data = PuzzleTemplates::LoadBoardTemplate(name);
    BoardOutline outline = data ? OutlineOf(*data) : BoardOutline{};
    if (outline.Empty()) {
      engine::Log::Warning("PuzzleArt: board kind " + name + " has no outline; drawn as a plain bar");
      outline = BoardOutline::Rectangle(2.0f, 0.5f, 0.1f);
    }
    ArtSprites::Board(name, name, outline);
  }
}

}  // namespace game
