/*
 * Resolves sprite names, first against the registered sprites and then against the texture cache,
 * so a registered sprite hides a texture of the same name. Both function-local containers are
 * created on first use and shared by the static methods.
 */
#include "engine/render/sprite_library.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {
std::map<std::string, Sprite>& Sprites() {
  static std::map<std::string, Sprite> s;
  return s;
}
std::set<std::string>& Reported() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

void SpriteLibrary::Register(const std::string& name, const Sprite& sprite) { Sprites()[name] = sprite; }

bool SpriteLibrary::Has(const std::string& name) {
  return Sprites().count(name) != 0 || TextureCache::Has(name);
}

Sprite SpriteLibrary::Get(const std::string& name) {
  auto it = Sprites().find(name);
  if (it != Sprites().end()) return it->second;
  Sprite s = Sprite::FromTexture(name);
  // The insert succeeds only the first time a name fails, which limits the warning to one per name
  // until Clear empties the set.
  if (!s.valid() && Reported().insert(name).second)
    Log::Warning("SpriteLibrary: no sprite or texture named \"" + name + "\"");
  return s;
}

void SpriteLibrary::Unregister(const std::string& name) { Sprites().erase(name); }

void SpriteLibrary::Clear() {
  Sprites().clear();
  Reported().clear();
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> out;
  for (auto& [n, s] : Sprites()) out.push_back(n);
  return out;
}

}  // namespace engine
