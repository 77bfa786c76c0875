#pragma once
// SpriteLibrary: sprites registered by name (regions, pivots, nine-slice borders of the cached textures).

#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  static void Register(const std::string& name, const Sprite& sprite);
  static bool Has(const std::string& name);
  /// The registered sprite; else the whole texture of that name; else an invalid sprite (logged once per name).
  static Sprite Get(const std::string& name);
  static void Unregister(const std::string& name);
  static void Clear();
  static std::vector<std::string> Names();
};

}  // namespace engine
