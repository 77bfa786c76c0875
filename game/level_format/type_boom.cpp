/*
 * Maps TypeBoom to and from its level-file spelling through one shared table, so that parsing,
 * printing and the names handed to JSON agree.
 */
#include "game/level_format/type_boom.h"

#include <array>

namespace game {
namespace {
constexpr std::array<engine::JsonEnumName<TypeBoom>, 2> kNames{{
    {"Move", TypeBoom::Move},
    {"Timer", TypeBoom::Timer},
}};
}  // namespace

std::span<const engine::JsonEnumName<TypeBoom>> JsonEnumNames(TypeBoom) { return kNames; }

bool TryParseTypeBoom(std::string_view text, TypeBoom& out) {
  for (const auto& n : kNames) {
    if (n.name == text) {
      out = n.value;
      return true;
    }
  }
  return false;
}

std::string_view TypeBoomName(TypeBoom type) {
  for (const auto& n : kNames)
    if (n.value == type) return n.name;
  // Reached only for a value outside the table, such as a cast integer.
  return "Move";
}

}  // namespace game
