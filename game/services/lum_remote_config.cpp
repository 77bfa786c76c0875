/*
 * Keeps a table of configuration texts that starts from stored or shipped values and is renewed by
 * a fetch. Awake fills RemoteDict, Init chooses an HTTP or a file service, and the fetch answer
 * returns through ExecuteInUpdate to OnFetchResult. After a success CopyAll takes over the usable
 * values one frame later and Persist writes them together with the tag. The typed getters convert
 * the table's text anew on each call, so they follow a fetch without further steps.
 */
#include "game/services/lum_remote_config.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/key_value_store.h"
#include "game/services/execute_in_update.h"
#include "game/services/file_remote_config_service.h"
#include "game/services/general_config_module.h"
#include "game/services/http_remote_config_service.h"
#include "game/services/log_manager.h"
#include "game/services/lum_game.h"

namespace game {
namespace {
// Null stands for the default store; Store() decides on each call.
engine::KeyValueStore*& StoreOverride() {
  static engine::KeyValueStore* store = nullptr;
  return store;
}
LumRemoteConfig*& Live() {
  static LumRemoteConfig* unit = nullptr;
  return unit;
}
// Cuts white space at both ends: " 12 " gives "12". In a blank text b reaches e, and the result is
// empty.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}
}  // namespace

engine::Event<bool>& LumRemoteConfig::OnFetchComplete() {
  static engine::Event<bool> event;
  return event;
}

LumRemoteConfig* LumRemoteConfig::Current() { return Live(); }

void LumRemoteConfig::SetStore(engine::KeyValueStore* store) { StoreOverride() = store; }

engine::KeyValueStore& LumRemoteConfig::Store() {
  return StoreOverride() ? *StoreOverride() : engine::KeyValueStore::Default();
}

void LumRemoteConfig::LogBadData(std::string_view key) { engine::Log::Error("Lỗi data " + std::string(key)); }

bool LumRemoteConfig::UsableValue(std::string_view key, std::string_view text) {
  // The general record has to parse as its own type, not just as some JSON object.
  if (key == RemoteConfigNameText(RemoteConfigName::general_config))
    return ParseRecord<GeneralConfigModule>(text, key).has_value();
  // The other records belong to their readers; here a value must at least be one JSON object.
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text, key);
  // An array or a bare number is valid JSON but is still refused here.
  if (parsed.Ok() && parsed.Value().is_object()) return true;
  LogBadData(key);
  return false;
}

void LumRemoteConfig::Awake() {
  Live() = this;
  // Defaults that are already present are kept; the shipped files are read only for an empty list.
  if (RemoteData.empty()) {
    for (RemoteConfigName name : kRemoteConfigNames) {
      const std::string key(RemoteConfigNameText(name));
      std::optional<std::string> text = engine::Resources::LoadText(std::string(kDefaultsFolder) + key);
      if (!text) engine::Log::Error("LumRemoteConfig: shipped default \"" + key + "\" is missing");
      // A missing default becomes an empty object, so its key still gets an entry in the table.
      RemoteData.push_back({name, text.value_or("{}")});
    }
  }
  // A filled table is left alone, so a repeated call cannot put stored or shipped texts over
  // fetched ones.
  if (!RemoteDict.empty()) return;
  RemoteDictRealtime.clear();
  engine::KeyValueStore& store = Store();
  for (const RemoteConfigDataModule& entry : RemoteData) {
    const std::string key(RemoteConfigNameText(entry.Name));
    std::string stored = store.GetString(key);
    // A stored value that no longer reads (an older format, a damaged file) gives way to the shipped one.
    if (!stored.empty() && UsableValue(key, stored)) {
      RemoteDict[key] = std::move(stored);
    } else {
      RemoteDict[key] = entry.defaultValue;
    }
  }
}

void LumRemoteConfig::OnDestroy() {
  *m_alive = false;
  // A newer unit may have registered itself since; its pointer has to stay.
  if (Live() == this) Live() = nullptr;
  // Destroying a std::thread that is still joinable ends the program; joining also lets the last
  // write finish.
  if (m_writer.joinable()) m_writer.join();
  // Waits for a fetch in flight; its answer finds the unit gone and is dropped.
  m_service.reset();
}

void LumRemoteConfig::Init(bool test) {
  // Covers a unit whose Init comes before the table has been filled.
  if (RemoteDict.empty()) Awake();
  isTest = test;
  initCompleted = false;
  // Without the go-ahead from LumGame no service is made and no fetch starts, but the getters
  // still answer from the stored or shipped values.
  if (!LumGame::haveDependencies) {
    LogManager::Log("Không có dependencies");
    return;
  }
  // A service that is already there is kept, so a repeated Init fetches through the same one.
  if (!m_service) {
    const ServiceSettings& settings = LumGame::Settings();
    // A configured address takes precedence over the file. The tag stored with the last values
    // goes along, so the answer can be that nothing has changed.
    if (!settings.remote_config_url.empty()) {
      m_service = std::make_shared<HttpRemoteConfigService>(settings, Store().GetString(kETagKey));
    } else {
      m_service = std::make_shared<FileRemoteConfigService>(settings.remote_config_file);
    }
  }
  initCompleted = true;
  LogManager::Log("Fetching data...");
  FetchNow();
}

void LumRemoteConfig::FetchNow() {
  if (!m_service) return;
  std::weak_ptr<bool> alive = m_alive;
  m_service->Fetch([this, alive](RemoteFetchResult result) {
    // `mutable` lets the result be moved on to OnFetchResult; a captured value is otherwise const
    // and would be copied.
    ExecuteInUpdate::ExecuteInNextFrame([this, alive, result = std::move(result)]() mutable {
      if (alive.expired()) return;
      OnFetchResult(std::move(result));
    });
  });
}

void LumRemoteConfig::OnFetchResult(RemoteFetchResult result) {
  using Status = RemoteFetchResult::Status;
  // Pending, throttled and failed answers raise false and leave the table as it is. Not modified
  // counts as a success without a copy step, while new values raise true only after CopyAll.
  switch (result.status) {
    case Status::Pending:
      LogManager::Log("Latest Fetch call still pending.");
      OnFetchComplete().Raise(false);
      return;
    case Status::Throttled:
      LogManager::Log("Fetch throttled until " + std::to_string(result.throttledForSeconds) + " s from now");
      OnFetchComplete().Raise(false);
      return;
    case Status::Failure:
      LogManager::Log("Fetch encountered an error.");
      LogManager::Log("Fetch failed for unknown reason");
      engine::Log::Warning("LumRemoteConfig: fetch failed (" + result.error + "); the stored values stay");
      OnFetchComplete().Raise(false);
      return;
    case Status::NotModified:
      LogManager::Log("Fetch completed successfully!");
      LogManager::Log("Remote data loaded and ready (not modified since the stored values).");
      fetchComplete = true;
      OnFetchComplete().Raise(true);
      return;
    case Status::Success:
      break;
  }
  LogManager::Log("Fetch completed successfully!");
  LogManager::Log("Remote data loaded and ready (last fetch time " + std::to_string(std::time(nullptr)) + ").");
  std::weak_ptr<bool> alive = m_alive;
  // The copy runs a frame later, as the answer's own step, so this frame's listeners see a settled table.
  ExecuteInUpdate::ExecuteInNextFrame([this, alive, values = std::move(result.values), etag = result.etag] {
    if (alive.expired()) return;
    // The copy comes before the event, so a listener that reads a value gets the fetched one.
    CopyAll(values, etag);
    OnFetchComplete().Raise(true);
  });
}

void LumRemoteConfig::CopyAll(const std::map<std::string, std::string>& values, const std::string& etag) {
  std::vector<std::pair<std::string, std::string>> writes;
  bool allTaken = true;
  for (const auto& [key, value] : values) {
    if (isTest) LogManager::Log("    " + key + ":" + value);
    // Values are judged one by one: if one of three is refused, its key keeps the old text and the
    // other two are taken.
    if (!UsableValue(key, value)) {
      allTaken = false;
      continue;
    }
    RemoteDict[key] = value;
    writes.emplace_back(key, value);
  }
  RemoteDictRealtime.clear();
  // The tag is stored with the values it describes, in one transaction, so a 304 never vouches for values that
  // were not stored; when a value was refused above the tag would vouch for it, so it is dropped.
  writes.emplace_back(kETagKey, allTaken ? etag : std::string());
  Persist(std::move(writes));
  fetchComplete = true;
}

void LumRemoteConfig::Persist(std::vector<std::pair<std::string, std::string>> writes) {
  engine::KeyValueStore& store = Store();
  // Assigning to a std::thread that is still joinable ends the program. Waiting here also keeps
  // two writes in the order of their fetches.
  if (m_writer.joinable()) m_writer.join();
  // A store without a file cannot be reached through a second connection, so it is written
  // directly on this thread.
  if (!store.IsPersistent()) {
    store.SetStrings(writes);
    return;
  }
  // One transaction on a second connection to the same file: after a kill the store holds the old values and tag
  // or the new ones, never a mix.
  m_writer = std::thread([file = store.Path(), writes = std::move(writes)] {
    // The thread works from its own copies of the path and the values and never touches the store
    // object of the calling thread.
    engine::KeyValueStore writer(file);
    if (!writer.SetStrings(writes)) engine::Log::Error("LumRemoteConfig: the fetched values could not be stored");
  });
}

bool LumRemoteConfig::HaveKey(std::string_view key) const { return RemoteDict.count(std::string(key)) > 0; }

std::string LumRemoteConfig::GetStringValue(std::string_view key) const {
  auto it = RemoteDict.find(std::string(key));
  // An unknown key reads as empty text, which the number getters turn into 0 and the bool getter
  // into false.
  return it == RemoteDict.end() ? std::string() : it->second;
}

int32_t LumRemoteConfig::GetIntValue(std::string_view key) const {
  const std::string text = Trim(GetStringValue(key));
  if (text.empty()) return 0;
  // strtoll reports an overflow through errno but never clears it, so an old error would otherwise
  // spoil a good value.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The whole text has to be a number that fits 32 bits: "42" gives 42, while "42x" and
  // "3000000000" give 0.
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<int32_t>(v);
}

float LumRemoteConfig::GetFloatValue(std::string_view key) const {
  const std::string text = Trim(GetStringValue(key));
  if (text.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // strtof reads "inf" and "nan" without an error, hence the finite test; "1e50" is too large for
  // a float and is caught through errno.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return 0;
  return v;
}

bool LumRemoteConfig::GetBoolValue(std::string_view key) const {
  const std::string text = GetStringValue(key);
  // Compared exactly and without trimming, so "True" and " 1" both give false.
  return text == "1" || text == "true";
}

}  // namespace game
