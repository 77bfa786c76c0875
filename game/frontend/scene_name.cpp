/*
 * Converts scenes to names and back through one table whose positions are the enumerator values,
 * so its order must follow SceneName.
 */
#include "game/frontend/scene_name.h"

#include <array>

namespace game {
namespace {
constexpr std::array<const char*, 6> kNames = {"scn_loading",         "scn_home",       "scn_game",
                                               "scn_daily_challenge", "scn_home_local", "scn_loading_local"};
}

std::string SceneNameText(SceneName name) {
  auto i = static_cast<size_t>(name);
  // A value outside the table becomes its number as text, so 9 gives "9".
  return i < kNames.size() ? kNames[i] : std::to_string(static_cast<int>(name));
}

std::optional<SceneName> SceneNameFromText(std::string_view text) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (text == kNames[i]) return static_cast<SceneName>(i);
  return std::nullopt;
}

}  // namespace game
