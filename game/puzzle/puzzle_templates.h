#pragma once
// PuzzleTemplates: the object templates of the puzzle's pooled items — the 45 board kinds (from their shipped data),
// nails, holes, board holes, the nail particle, and the stand-in items of later features — registered with the
// engine's template table under the names the spawners copy from.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/puzzle/board_template.h"

namespace game {

class PuzzleTemplates {
 public:
  /// Registers every template (once; later calls do nothing). Board kinds whose data is missing or broken get a
  /// plain bar of their shape class, with a log line.
  static void RegisterAll();
  /// Template names of the non-board items.
  static constexpr const char* kNail = "Nail_Item";
  static constexpr const char* kSlot = "Slot_Item";
  static constexpr const char* kSlotBoard = "Slot_board_Item";
  static constexpr const char* kParticleNail = "ParticleNailItem";
  /// Resource folder of the board kinds' data.
  static constexpr const char* kBoardTemplateFolder = "Wexo\\BoardTemplates\\";
  /// Radius of a nail's and a board hole's circle collider as stored (before scale), units. The nail's collider
  /// is its shank, not its head: 0.15 units once drawn at 1.35, so a board brushes past a screw head it overlaps
  /// on screen and only the shank stops it.
  static constexpr float kNailRadius = 0.15f / 1.35f;
  static constexpr float kBoardHoleRadius = 0.2f;
  /// Trigger radius of a key (what a board must sweep into) and of a lock (where a flying key arrives).
  static constexpr float kKeyRadius = 0.1f;
  static constexpr float kLockRadius = 0.35f;
  /// Local scale of a screw head at rest; its sprite is made 1 / kHeadRestScale times larger so it shows at the
  /// intended size.
  static constexpr float kHeadRestScale = 0.34f;
  /// Radius of a backdrop hole's trigger, units.
  static constexpr float kSlotRadius = 0.3f;

  /// The data of a board kind, read from its resource; nothing when missing or unreadable (logged).
  static std::optional<BoardTemplate> LoadBoardTemplate(std::string_view kind);
  /// Builds a board of this template into `object` (tag "Board", body, outline, sprite, anchors, shape class).
  static void BuildBoard(engine::GameObject& object, const BoardTemplate& data);
  /// Adds every puzzle spawner (one per item type and one per board kind) to `host`, each copying its template.
  /// Spawners that already exist elsewhere stay in charge (the new copies remove themselves).
  static void AddSpawners(engine::GameObject& host);
  /// The stand-in template when a kind's data is missing: a 2 x 0.5 bar of the kind's shape class.
  static BoardTemplate FallbackBoard(std::string_view shapeClass);
};

}  // namespace game
