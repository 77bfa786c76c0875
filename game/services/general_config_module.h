/*
 * Holds plain records nested in the shape of one JSON value. Each record's Fields template hands a
 * visitor the JSON key and a reference for its members, so the same list serves any visitor passed
 * in. GeneralConfigModule is the root, and its visitor receives whole records and lists as well as
 * numbers. The initializers are the values members keep until something writes them.
 */
#pragma once
// GeneralConfigModule: the tree of tuning records held in the remote value "general_config".

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct UpdateConfigModule {
  /// The update prompt cannot be dismissed.
  bool force = false;
  bool on = false;
  /// Version code of the current release.
  int32_t version = 0;
  // A member must be listed here to be seen by a visitor; one that is only declared would silently
  // keep its default.
  template <class V>
  void Fields(V& v) {
    v("force", force);
    v("on", on);
    v("version", version);
  }
};

struct RateConfigModule {
  bool on = false;
  /// Level at which the rating prompt replaces the interstitial.
  int32_t level_show = 0;
  template <class V>
  void Fields(V& v) {
    v("on", on);
    v("level_show", level_show);
  }
};

struct ForceWifiModule {
  bool on = false;
  template <class V>
  void Fields(V& v) {
    v("on", on);
  }
};

// The default is 3 rather than zero, so a record that nobody fills still describes a real loading
// time.
struct LoadingConfigModule {
  /// Seconds the loading screen lasts.
  float loading_time = 3;
  template <class V>
  void Fields(V& v) {
    v("loading_time", loading_time);
  }
};

// The defaults describe no reminders at all: switched off, zero period, zero repeats and no
// messages.
struct NotificationConfigModule {
  bool on = false;
  int32_t period = 0;
  int32_t number_of_times = 0;
  std::vector<std::string> messages;
  template <class V>
  void Fields(V& v) {
    v("on", on);
    v("period", period);
    v("number_of_times", number_of_times);
    v("messages", messages);
  }
};

// Both volumes start above zero, so a default record isn't silent. The record enforces no range,
// so 0 to 100 is for its users to keep.
struct SoundConfigModule {
  /// Percent.
  int32_t music_volume = 60;
  /// Percent.
  int32_t sfx_volume = 100;
  template <class V>
  void Fields(V& v) {
    v("music_volume", music_volume);
    v("sfx_volume", sfx_volume);
  }
};

struct SwapConfigModule {
  int32_t level = 0;
  int32_t position = 0;
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("position", position);
  }
};

// The default level 0 is neither of the two listed values, so an entry without a level means
// neither normal nor difficult.
struct TimeConfigModule {
  /// 1 normal, 2 difficult.
  int32_t level = 0;
  /// Seconds.
  int32_t time = 0;
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("time", time);
  }
};

struct PhysicMaterialConfigModule {
  float friction = 0;
  float bounciness = 0;
  template <class V>
  void Fields(V& v) {
    v("friction", friction);
    v("bounciness", bounciness);
  }
};

struct HardConfigModule {
  /// Vertical gravity, units/s².
  float gravity = 0;
  PhysicMaterialConfigModule physicmaterial;
  template <class V>
  void Fields(V& v) {
    v("gravity", gravity);
    // The visitor gets the nested struct itself and must handle types that have their own Fields;
    // friction is reached through hard_config, then physicmaterial.
    v("physicmaterial", physicmaterial);
  }
};

struct add20firstlevelsConfigModule {
  bool on = false;
  template <class V>
  void Fields(V& v) {
    v("on", on);
  }
};

struct GeneralConfigModule {
  UpdateConfigModule update_config;
  RateConfigModule rate_config;
  ForceWifiModule force_wifi;
  LoadingConfigModule loading_config;
  NotificationConfigModule notification_config;
  SoundConfigModule music_sfx_config;
  // The lists start empty, and nothing here sorts them or makes their levels unique.
  std::vector<SwapConfigModule> swap_config;
  std::vector<TimeConfigModule> time_config;
  HardConfigModule hard_config;
  std::vector<int32_t> hide_levels;
  add20firstlevelsConfigModule add_20_firstlevels;
  // Keys are matched by their text, not by type: SoundConfigModule is found under
  // music_sfx_config. Renaming a type leaves the data readable, while changing a key string cuts
  // the member off from existing data.
  template <class V>
  void Fields(V& v) {
    v("update_config", update_config);
    v("rate_config", rate_config);
    v("force_wifi", force_wifi);
    v("loading_config", loading_config);
    v("notification_config", notification_config);
    v("music_sfx_config", music_sfx_config);
    v("swap_config", swap_config);
    v("time_config", time_config);
    v("hard_config", hard_config);
    v("hide_levels", hide_levels);
    v("add_20_firstlevels", add_20_firstlevels);
  }
};

}  // namespace game
