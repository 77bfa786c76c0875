#pragma once
// TypeBoom: what a bomb counts down — moves or seconds.

#include <span>
#include <string_view>

#include "engine/json/json_types.h"

namespace game {

enum class TypeBoom : int {
  Move = 0,
  Timer = 1,
};

/// Names as written in level files ("Move", "Timer"); also lets JSON read the name.
std::span<const engine::JsonEnumName<TypeBoom>> JsonEnumNames(TypeBoom);

/// Parses a bomb kind name exactly (case-sensitive). False, and `out` unchanged, for any other text.
bool TryParseTypeBoom(std::string_view text, TypeBoom& out);
/// "Move" or "Timer".
std::string_view TypeBoomName(TypeBoom type);

}  // namespace game
