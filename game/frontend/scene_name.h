#pragma once
// SceneName: the game's scenes; the enumerator's text is the engine scene's name.

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class SceneName {
  scn_loading = 0,
  scn_home = 1,
  scn_game = 2,
  scn_daily_challenge = 3,
  scn_home_local = 4,
  scn_loading_local = 5,
};

/// The engine scene name of a scene ("scn_game").
std::string SceneNameText(SceneName name);
/// The scene of an engine scene name, or none.
std::optional<SceneName> SceneNameFromText(std::string_view text);

}  // namespace game
