#include "game/scenes/puzzle_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite_library.h"
#include "game/art/art_library.h"
#include "game/art/board_outline.h"
#include "game/art/hole_art.h"
#include "game/art/screw_art.h"
#include "game/level_format/board_kinds.h"
#include "game/puzzle/board_looks.h"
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
    // Installed here so the pooled bombs find them when they are built, before any bomb is placed.
    {"bomb_move", "bomb_move", 0.0f},
    {"bomb_timer", "bomb_timer", 0.0f},
    {"bomb_board", "bomb_board", 0.0f},
    {"bomb_spark", "bomb_spark", 0.0f},
    {"hint_panel", "panel", 0.69f},  // its nine-slice corners come out 0.2 units
    {"background", "background", 0.0f},
};
constexpr float kHeadWidth = 0.44f;
constexpr float kHoleWidth = 0.66f;

// A sprite drawn `width` wide under a transform of `scale`.
engine::Sprite Sized(engine::Sprite s, float width, float scale) {
  if (s.valid() && width > 0) s.pixelsPerUnit = static_cast<float>(s.rect.width) * scale / width;
  return s;
}

bool UnderHead(std::string_view name) { return name == "screw_head" || name == "screw_outline"; }

BoardOutline OutlineOf(const BoardTemplate& data) {
  std::vector<std::vector<engine::PointF>> pieces;
  for (const TemplatePiece& piece : data.outline) {
    std::vector<engine::PointF> points;
    for (const TemplatePoint& p : piece.points) points.push_back({p.x, p.y});
    pieces.push_back(std::move(points));
  }
  return BoardOutline::Joined(pieces);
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
  for (int i = 0; i < ScrewArt::SkinCount(); ++i) {
    const std::string skin(ScrewArt::SkinAt(i).spriteName);
    engine::Sprite s = Sized(ArtSprites::Get(skin), kHeadWidth, PuzzleTemplates::kHeadRestScale);
    if (s.valid()) engine::SpriteLibrary::Register(skin, s);
  }
  // The hole of every board skin is drawn at the size of the template's hole.
  for (int i = 0; i < HoleArt::SkinCount(); ++i) {
    engine::Sprite s = Sized(ArtSprites::Get(ArtLibrary::HoleName(i)), kHoleWidth, 1.0f);
    if (s.valid()) engine::SpriteLibrary::Register(ArtLibrary::HoleName(i), s);
  }
  static std::map<std::string, BoardOutline, std::less<>> outlines;
  for (const BoardKindInfo& kind : BoardKinds::All()) {
    std::string name(kind.kind);
    auto data = PuzzleTemplates::LoadBoardTemplate(name);
    BoardOutline outline = data ? OutlineOf(*data) : BoardOutline{};
    if (outline.Empty()) {
      engine::Log::Warning("PuzzleArt: board kind " + name + " has no outline; drawn as a plain bar");
      outline = BoardOutline::Rectangle(2.0f, 0.5f, 0.1f);
    }
    ArtSprites::Board(name, name, outline);
    outlines[name] = std::move(outline);
  }
  // A board material's wood is painted the first time a board of a kind is placed with it.
  BoardLooks::SetPainter([](std::string_view kind, const engine::Material& material) {
    auto outline = outlines.find(kind);
    if (outline == outlines.end()) return engine::Sprite{};
    const engine::Color c = material.GetColor(BoardLooks::kWoodColor);
    const std::string key = std::string(kind) + "@" + material.name();
    return ArtSprites::StainedBoard(key, std::string(kind), outline->second, engine::Rgba(c.r, c.g, c.b, 1.0f),
                                    material.GetFloat(BoardLooks::kGrain, 1.0f));
  });
}

}  // namespace game
