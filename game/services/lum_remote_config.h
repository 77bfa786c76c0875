#pragma once
// LumRemoteConfig: the game's remote values — a local table seeded from the shipped defaults and the values the
// last run stored, refreshed by a fetch from the configured service and announced through OnFetchComplete.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/event.h"
#include "engine/json/json.h"
#include "game/services/base_lum_unit.h"
#include "game/services/remote_config_name.h"
#include "game/services/remote_config_service.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class LumRemoteConfig : public BaseLUMUnit {
 public:
  /// Shipped default text of each key (read from "RemoteConfig\<key>" when the unit is created).
  std::vector<RemoteConfigDataModule> RemoteData;
  /// The local table: key text → JSON text.
  std::map<std::string, std::string> RemoteDict;
  /// Records already parsed by GetValue.
  std::map<RemoteConfigName, std::any> RemoteDictRealtime;
  bool initCompleted = false;
  bool setPropertyForJsonID = false;

  /// True once a successful fetch was copied into the table in this run.
  static inline bool fetchComplete = false;
  /// Raised after each fetch result: true after fresh values were taken, false otherwise. Main thread.
  static engine::Event<bool>& OnFetchComplete();

  /// Key under which the tag of the stored values is kept.
  static constexpr const char* kETagKey = "remote_config_etag";
  /// Resource folder of the shipped defaults.
  static constexpr std::string_view kDefaultsFolder = "RemoteConfig\\";

  /// The unit in force: the service object's, else null.
  static LumRemoteConfig* Current();

  /// Seeds the table (shipped defaults, then the stored values).
  void Awake() override;
  void OnDestroy() override;
  /// Starts a fetch when the outside services are usable.
  void Init(bool test) override;
  /// Asks the service again (a refresh); the answer comes through OnFetchComplete. Main thread.
  void FetchNow();
  std::string TypeName() const override { return "LumRemoteConfig"; }

  bool HaveKey(RemoteConfigName name) const { return HaveKey(RemoteConfigNameText(name)); }
  bool HaveKey(std::string_view key) const;
  std::string GetStringValue(RemoteConfigName name) const { return GetStringValue(RemoteConfigNameText(name)); }
  std::string GetStringValue(std::string_view key) const;
  int32_t GetIntValue(RemoteConfigName name) const { return GetIntValue(RemoteConfigNameText(name)); }
  int32_t GetIntValue(std::string_view key) const;
  float GetFloatValue(RemoteConfigName name) const { return GetFloatValue(RemoteConfigNameText(name)); }
  float GetFloatValue(std::string_view key) const;
  bool GetBoolValue(RemoteConfigName name) const { return GetBoolValue(RemoteConfigNameText(name)); }
  bool GetBoolValue(std::string_view key) const;

  /// The value read as record T; nothing when absent; nothing and "Lỗi data " logged when unreadable.
  template <class T>
  std::optional<T> GetJsonValueAsType(std::string_view key) const {
    auto it = RemoteDict.find(std::string(key));
    if (it == RemoteDict.end()) return std::nullopt;
    return ParseRecord<T>(it->second, key);
  }
  template <class T>
  std::optional<T> GetJsonValueAsType(RemoteConfigName name) const {
    return GetJsonValueAsType<T>(RemoteConfigNameText(name));
  }
  /// Like GetJsonValueAsType, but the parsed record is kept and given again until the value changes.
  template <class T>
  bool GetValue(RemoteConfigName name, T& out) {
    auto cached = RemoteDictRealtime.find(name);
    if (cached != RemoteDictRealtime.end()) {
      if (const T* record = std::any_cast<T>(&cached->second)) {
        out = *record;
        return true;
      }
    }
    std::optional<T> record = GetJsonValueAsType<T>(name);
    if (!record) return false;
    RemoteDictRealtime[name] = *record;
    out = std::move(*record);
    return true;
  }

  /// Reads `text` as record T: nothing (and "Lỗi data " logged) when it is not a JSON object for T, or a field
  /// has the wrong type.
  template <class T>
  static std::optional<T> ParseRecord(std::string_view text, std::string_view key) {
    engine::JsonResult<T> r = engine::JsonRead<T>(text, key);
    if (!r.Ok() || r.HasProblems()) {
      LogBadData(key);
      return std::nullopt;
    }
    return std::move(r).Value();
  }
  /// Whether a fetched text may replace the table's value (the record reads cleanly).
  static bool UsableValue(std::string_view key, std::string_view text);

  /// The store the values live in (the process-wide one unless replaced; tests). Null restores.
  static void SetStore(engine::KeyValueStore* store);
  /// The service asked by Init, replacing the one the settings choose (tests). Must outlive the unit's fetches.
  void SetService(std::shared_ptr<RemoteConfigService> service) { m_service = std::move(service); }

 private:
  static void LogBadData(std::string_view key);
  static engine::KeyValueStore& Store();
  void OnFetchResult(RemoteFetchResult result);
  void CopyAll(const std::map<std::string, std::string>& values, const std::string& etag);

  /// Writes the taken values to the store's file on its own connection, so the frame never waits for the disk.
  void Persist(std::vector<std::pair<std::string, std::string>> writes);

  std::shared_ptr<RemoteConfigService> m_service;
  std::thread m_writer;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
