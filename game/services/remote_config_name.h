#pragma once
// RemoteConfigName: the four remote values; each key text is the enumerator's name.

#include <array>
#include <string>
#include <string_view>

namespace game {

enum class RemoteConfigName { ads_network_config = 0, ads_config = 1, adjust_events_config = 2, general_config = 3 };

inline constexpr std::array<RemoteConfigName, 4> kRemoteConfigNames = {
    RemoteConfigName::ads_network_config, RemoteConfigName::ads_config, RemoteConfigName::adjust_events_config,
    RemoteConfigName::general_config};

constexpr std::string_view RemoteConfigNameText(RemoteConfigName name) {
  switch (name) {
    case RemoteConfigName::ads_network_config: return "ads_network_config";
    case RemoteConfigName::ads_config: return "ads_config";
    case RemoteConfigName::adjust_events_config: return "adjust_events_config";
    case RemoteConfigName::general_config: return "general_config";
  }
  return "";
}

/// One shipped default: a key and its JSON text.
struct RemoteConfigDataModule {
  RemoteConfigName Name = RemoteConfigName::general_config;
  std::string defaultValue;
};

}  // namespace game
