/*
 * Serves a text from the replacement loader when one is set, otherwise from the engine's
 * resources.
 */
#include "game/puzzle/resource_text.h"

#include "engine/resources/resources.h"

namespace game {
namespace {

// Built on first call, so SetLoader works even during static initialisation.
ResourceText::Loader& CurrentLoader() {
  static ResourceText::Loader loader;
  return loader;
}

}  // namespace

std::optional<std::string> ResourceText::Load(std::string_view path) {
  if (CurrentLoader()) return CurrentLoader()(path);
  return engine::Resources::LoadText(path);
}

void ResourceText::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }

}  // namespace game
