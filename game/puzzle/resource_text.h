#pragma once
// ResourceText: loads a text resource by the game's path ("Wexo\Level\Easy\data_1"). One swappable door over the
// engine's resources, so tests and tools can serve level texts from memory.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ResourceText {
 public:
  using Loader = std::function<std::optional<std::string>(std::string_view path)>;

  /// The text of the resource, or nothing when it is missing (the caller logs its own message).
  static std::optional<std::string> Load(std::string_view path);
  /// Replaces the loader; an empty function restores the engine's resources.
  static void SetLoader(Loader loader);
};

}  // namespace game
