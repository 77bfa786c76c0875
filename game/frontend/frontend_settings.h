#pragma once
// FrontendSettings: the values of the general configuration the front end reads — the loading time, the sound and
// music volumes and the update prompt.
//
// Until the remote configuration unit exists, Current() parses the shipped default "RemoteConfig\general_config"
// (resources/RemoteConfig/general_config.json); that unit installs its own source with SetSource and raises
// OnFetchComplete, and callers keep calling Current().

#include <functional>
#include <string_view>

#include "engine/core/event.h"

namespace game {

struct FrontendSettings {
  struct LoadingConfig {
    /// Seconds the loading screen shows.
    float loading_time = 2.0f;
    template <class V>
    void Fields(V& v) {
      v("loading_time", loading_time);
    }
  };
  struct MusicSfxConfig {
    /// Percent 0..100.
    float music_volume = 45.0f;
    float sfx_volume = 100.0f;
    template <class V>
    void Fields(V& v) {
      v("music_volume", music_volume);
      v("sfx_volume", sfx_volume);
    }
  };
  struct UpdateConfig {
    bool on = false;
    /// The prompt cannot be dismissed.
    bool force = false;
    /// The app version code players should have.
    int version = 0;
    template <class V>
    void Fields(V& v) {
      v("on", on);
      v("force", force);
      v("version", version);
    }
  };

  LoadingConfig loading_config;
  MusicSfxConfig music_sfx_config;
  UpdateConfig update_config;

  /// Reads the keys from a general configuration text; absent or unusable keys keep their defaults (logged).
  static FrontendSettings Parse(std::string_view generalConfigText, std::string_view context = "general_config");
  static constexpr std::string_view kDefaultResource = "RemoteConfig\\general_config";

  using Source = std::function<FrontendSettings()>;
  /// The settings in force now (from the installed source, else the shipped default).
  static FrontendSettings Current();
  /// The shipped default record (built-in defaults when that resource is missing).
  static FrontendSettings Shipped();
  /// Installs the source (the remote configuration unit); an empty function restores the shipped default.
  static void SetSource(Source source);
  /// Raised by the source's owner whenever a fetch completes (true when it brought new values).
  static engine::Event<bool>& OnFetchComplete();
};

}  // namespace game
