/*
 * Reads the level settings out of the general configuration JSON, each key on its own, so one bad
 * entry does not spoil the rest. Current() asks the installed source first and otherwise parses
 * the remote configuration text anew on each call. Parse() starts from defaults and returns them
 * unchanged when the text is not a JSON object.
 */
#include "game/puzzle/level_remote_settings.h"

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/services/remote_config_manager.h"

namespace game {
namespace {

LevelRemoteSettings::Source& CurrentSource() {
  static LevelRemoteSettings::Source source;
  return source;
}

template <class T>
bool ReadKey(const engine::Json& root, const char* key, T& out, const std::string& context) {
  auto it = root.find(key);
  if (it == root.end()) return false;
  engine::JsonResult<T> r = engine::JsonReadValue<T>(*it, context + "." + key);
  // A value that cannot be read counts as absent: `out` keeps its default and the caller's flag
  // stays false.
  if (!r.Ok()) return false;
  out = std::move(r).Value();
  return true;
}

}  // namespace

LevelRemoteSettings LevelRemoteSettings::Parse(std::string_view text, std::string_view context) {
  LevelRemoteSettings s;
  const std::string ctx(context);
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text, ctx);
  if (!parsed.Ok()) return s;
  const engine::Json& root = parsed.Value();
  if (!root.is_object()) {
    engine::Log::Error(ctx + ": expected a JSON object");
    return s;
  }
  s.hasSwapConfig = ReadKey(root, "swap_config", s.swap_config, ctx);
  s.hasTimeConfig = ReadKey(root, "time_config", s.time_config, ctx);
  s.hasHardConfig = ReadKey(root, "hard_config", s.hard_config, ctx);
  s.hasAdd20 = ReadKey(root, "add_20_firstlevels", s.add_20_firstlevels, ctx);
  // A local list keeps hide_levels unset unless the read succeeds.
  std::vector<int> hidden;
  if (ReadKey(root, "hide_levels", hidden, ctx)) s.hide_levels = std::move(hidden);
  return s;
}

LevelRemoteSettings LevelRemoteSettings::Current() {
  if (CurrentSource()) return CurrentSource()();
  // The remote configuration's current text: fetched, stored by the last run, or shipped.
  return Parse(RemoteConfigManager::GeneralConfigText(), "general_config");
}

void LevelRemoteSettings::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace game
