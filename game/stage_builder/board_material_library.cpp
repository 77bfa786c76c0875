/*
 * Finds board materials by path and keeps them for the life of the process. Load tries the stored
 * materials, then the paths known to fail, and only then reads and decodes the resource. Register
 * puts a ready-made material in the same store, ahead of any resource at that path.
 */
#include "game/stage_builder/board_material_library.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/render/material.h"
#include "game/puzzle/resource_text.h"

namespace game {
namespace {

struct MaterialText {
  std::string mainTexture;
  std::map<std::string, float> floats;
  template <class V>
  void Fields(V& v) {
    v("mainTexture", mainTexture);
    v("floats", floats);
  }
};

struct Library {
  std::map<std::string, std::shared_ptr<engine::Material>> materials;
  std::set<std::string> missing;
};
Library& L() {
  static Library l;
  return l;
}

}  // namespace

std::shared_ptr<engine::Material> BoardMaterialLibrary::Load(const std::string& path) {
  Library& lib = L();
  if (auto it = lib.materials.find(path); it != lib.materials.end()) return it->second;
  // A failed path is remembered, so a resource that appears there later is not seen until Clear is
  // called.
  if (lib.missing.count(path)) return nullptr;
  std::optional<std::string> text = ResourceText::Load(path);
  if (!text) {
    engine::Log::Warning("BoardMaterialLibrary: no material \"" + path + "\"; the board is drawn without one");
    lib.missing.insert(path);
    return nullptr;
  }
  engine::JsonResult<MaterialText> read = engine::JsonRead<MaterialText>(*text, path);
  if (!read.Ok()) {
    // Text that does not decode counts as missing too, which saves parsing it again for every
    // board.
    lib.missing.insert(path);
    return nullptr;
  }
  auto material = engine::Material::Create(path);
  const MaterialText& m = read.Value();
  if (!m.mainTexture.empty()) {
    material->SetTexture("_MainTex", m.mainTexture);
    // The dissolve effect keeps the board's own picture under this name.
    material->SetTexture("_MainSubText", m.mainTexture);
  }
  for (const auto& [name, value] : m.floats) material->SetFloat(name, value);
  lib.materials[path] = material;
  return material;
}

void BoardMaterialLibrary::Register(const std::string& path, std::shared_ptr<engine::Material> material) {
  L().missing.erase(path);
  L().materials[path] = std::move(material);
}

// Boards still holding a material keep it alive through their shared pointer; the next Load of
// that path builds a separate object.
void BoardMaterialLibrary::Clear() {
  L().materials.clear();
  L().missing.clear();
}

}  // namespace game
