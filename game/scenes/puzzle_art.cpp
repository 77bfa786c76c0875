#include "game/scenes/puzzle_art.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "game/art/board_outline.h"
#include "game/level/board_kinds.h"
#include "game/puzzle/puzzle_templates.h"
#include "game/scenes/art_sprites.h"

namespace game {
namespace {

// Names the templates use → pictures of the art library (skin 0 until skins are chosen).
const std::pair<const char*, const char*> kAliases[] = {
    {"screw_head", "screw_head_0"}, {"screw_outline", "screw_outline_0"}, {"screw_foot", "screw_foot"},
    {"hole", "hole_0"},             {"board_hole_rim", "board_hole"},     {"lock", "lock"},
    {"key", "key"},                 {"ad_lock", "ad_marker"},             {"bomb", "bomb_move"},
    {"background", "background"},
};

BoardOutline OutlineOf(const BoardTemplate& data) {
  BoardOutline outline;
  for (const TemplatePiece& piece : data.outline) {
    std::vector<engine::PointF> points;
    for (const TemplatePoint& p : piece.points) points.push_back({p.x, p.y});
    if (points.size() >= 3) outline.polygons.push_back(std::move(points));
  }
  return outline;
}

}  // namespace

void PuzzleArt::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const auto& [name, art] : kAliases) {
    engine::Sprite s = ArtSprites::Get(art);
    // The head and its outline sit under a transform scaled to the rest scale: enlarge their pictures to match.
    if (std::string_view(name) == "screw_head" || std::string_view(name) == "screw_outline")
      s.pixelsPerUnit *= PuzzleTemplates::kHeadRestScale;
    if (s.valid()) engine::SpriteLibrary::Register(name, s);
  }
  // Screw skins replace the head's picture, so they get the same enlargement.
  for (const char* skin : {"s0_color_01", "s0_color_02", "s1_color_03", "s1_color_04", "s1_color_05", "s0_color_06"}) {
    engine::Sprite s = ArtSprites::Get(skin);
    s.pixelsPerUnit *= PuzzleTemplates::kHeadRestScale;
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
