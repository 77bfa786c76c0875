#pragma once
// BoardMaterialLibrary: the sprite materials of boards by resource path ("Wexo\MaterialsBoard\<name>"). A material
// is either registered by code (generated art) or described by a small JSON resource at that path:
//   {"mainTexture": "board_bar", "floats": {"_DissoleAmount": 1}}
// Materials are shared: every board naming one gets the same object.

#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace game {

class BoardMaterialLibrary {
 public:
  /// The material at `path`, or null (one warning line per path) when there is none.
  static std::shared_ptr<engine::Material> Load(const std::string& path);
  /// Makes `material` the one found at `path`.
  static void Register(const std::string& path, std::shared_ptr<engine::Material> material);
  /// Forgets every material (tests).
  static void Clear();
};

}  // namespace game
