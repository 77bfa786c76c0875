/*
 * Expands the kind list into a compile-time table and searches it in order.
 */
#include "game/level_format/board_kinds.h"

#include <array>

namespace game {
namespace {
// The # operator turns class names into text, so BarSpawner need not be declared here.
#define SCREWFALL_KIND_ROW(kind, Spawner, Shape) BoardKindInfo{kind, #Spawner, #Shape},
constexpr std::array<BoardKindInfo, BoardKinds::kCount> kKinds{{SCREWFALL_BOARD_KINDS(SCREWFALL_KIND_ROW)}};
#undef SCREWFALL_KIND_ROW
}  // namespace

std::span<const BoardKindInfo> BoardKinds::All() { return kKinds; }

const BoardKindInfo* BoardKinds::Find(std::string_view kind) {
  for (const BoardKindInfo& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace game
