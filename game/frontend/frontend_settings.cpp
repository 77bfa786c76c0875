#include "game/frontend/frontend_settings.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"

namespace game {
namespace {

FrontendSettings::Source& CurrentSource() {
  static FrontendSettings::Source source;
  return source;
}

template <class T>
void ReadKey(const engine::Json& root, const char* key, T& out, const std::string& context) {
  auto it = root.find(key);
  if (it == root.end()) return;
  engine::JsonResult<T> r = engine::JsonReadValue<T>(*it, context + "." + key);
  if (r.Ok()) out = std::move(r).Value();
}

}  // namespace

FrontendSettings FrontendSettings::Parse(std::string_view text, std::string_view context) {
  FrontendSettings s;
  const std::string ctx(context);
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text, ctx);
  if (!parsed.Ok()) return s;
  const engine::Json& root = parsed.Value();
  if (!root.is_object()) {
    engine::Log::Error(ctx + ": expected a JSON object");
    return s;
  }
  ReadKey(root, "loading_config", s.loading_config, ctx);
  ReadKey(root, "music_sfx_config", s.music_sfx_config, ctx);
  ReadKey(root, "update_config", s.update_config, ctx);
  if (s.loading_config.loading_time < 0) {
    engine::Log::Warning(ctx + ": negative loading time read as 0");
    s.loading_config.loading_time = 0;
  }
  return s;
}

FrontendSettings FrontendSettings::Current() {
  if (CurrentSource()) return CurrentSource()();
  return Shipped();
}

FrontendSettings FrontendSettings::Shipped() {
  std::optional<std::string> text = engine::Resources::LoadText(kDefaultResource);
  if (!text) return {};
  return Parse(*text, kDefaultResource);
}

void FrontendSettings::SetSource(Source source) { CurrentSource() = std::move(source); }

engine::Event<bool>& FrontendSettings::OnFetchComplete() {
  static engine::Event<bool> e;
  return e;
}

}  // namespace game
