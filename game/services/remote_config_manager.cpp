#include "game/services/remote_config_manager.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/services/lum_remote_config.h"

namespace game {
namespace {
std::optional<GeneralConfigModule>& Parsed() {
  static std::optional<GeneralConfigModule> config;
  return config;
}
constexpr std::string_view kKey = "general_config";
}  // namespace

std::string RemoteConfigManager::GeneralConfigText() {
  if (LumRemoteConfig* unit = LumRemoteConfig::Current()) return unit->GetStringValue(kKey);
  std::optional<std::string> text = engine::Resources::LoadText(std::string(LumRemoteConfig::kDefaultsFolder) +
                                                                std::string(kKey));
  if (!text) {
    engine::Log::Error("RemoteConfigManager: the shipped general configuration is missing");
    return {};
  }
  return *text;
}

void RemoteConfigManager::Refresh() {
  // Unreadable text was logged ("Lỗi data ") and gives the records' own defaults.
  Parsed() = LumRemoteConfig::ParseRecord<GeneralConfigModule>(GeneralConfigText(), kKey).value_or(GeneralConfigModule{});
}

const GeneralConfigModule& RemoteConfigManager::General_Config() {
  if (!Parsed()) Refresh();
  return *Parsed();
}

void RemoteConfigManager::SetGeneralConfigForTests(const GeneralConfigModule& config) { Parsed() = config; }

void RemoteConfigManager::Awake() {
  s_instance = this;
  Refresh();
  // In front of every listener, so the loading screen and the others read the fresh record in their handlers.
  m_fetchHandle = LumRemoteConfig::OnFetchComplete().SubscribeFirst([](bool) { Refresh(); });
  if (LumRemoteConfig::fetchComplete) Refresh();
}

void RemoteConfigManager::Start() { Refresh(); }

void RemoteConfigManager::OnDestroy() {
  LumRemoteConfig::OnFetchComplete().Unsubscribe(m_fetchHandle);
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace game
