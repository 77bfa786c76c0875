#pragma once
// LevelRemoteSettings: the remote settings the level catalogue reads (swaps, stage times, physics tuning, hidden
// levels, the +20 switch), taken from the general configuration text.
//
// Current() parses the general configuration in force (RemoteConfigManager: the fetched value, the one the last
// run stored, or the shipped default). Tests install their own source with SetSource.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LevelRemoteSettings {
  /// One swap: two stage indices that trade files.
  struct Swap {
    /// Stage index (2L - 1 easy, 2L difficult).
    int level = 0;
    /// The stage index it trades with.
    int position = 0;
    template <class V>
    void Fields(V& v) {
      v("level", level);
      v("position", position);
    }
  };
  /// One stage time: key 1 easy, 2 difficult.
  struct StageTime {
    /// Stage key: 1 easy, 2 difficult.
    int level = 0;
    /// Countdown, seconds.
    int time = 0;
    template <class V>
    void Fields(V& v) {
      v("level", level);
      v("time", time);
    }
  };
  struct PhysicMaterial {
    /// Friction coefficient of the boards' shared material.
    float friction = 0;
    /// Bounciness 0..1 of that material.
    float bounciness = 0;
    template <class V>
    void Fields(V& v) {
      v("friction", friction);
      v("bounciness", bounciness);
    }
  };
  struct Hard {
    /// Vertical gravity, units/s² (applied as (0, gravity)).
    float gravity = 0;
    PhysicMaterial physicmaterial;
    template <class V>
    void Fields(V& v) {
      v("gravity", gravity);
      v("physicmaterial", physicmaterial);
    }
  };
  struct Add20 {
    /// On: late levels are not shifted by 20.
    bool on = false;
    template <class V>
    void Fields(V& v) {
      v("on", on);
    }
  };

  std::vector<Swap> swap_config;
  std::vector<StageTime> time_config;
  Hard hard_config;
  /// Absent in the configuration: no skipped list at all (not the same as an empty list).
  std::optional<std::vector<int>> hide_levels;
  Add20 add_20_firstlevels;

  /// Which of the keys the catalogue needs were present.
  bool hasSwapConfig = false;
  bool hasTimeConfig = false;
  bool hasHardConfig = false;
  bool hasAdd20 = false;

  /// Reads the catalogue's keys from a general configuration text. Unusable text gives all-absent settings (logged).
  static LevelRemoteSettings Parse(std::string_view generalConfigText, std::string_view context = "general_config");

  /// Resource path of the shipped default general configuration.
  static constexpr std::string_view kDefaultResource = "RemoteConfig\\general_config";

  using Source = std::function<LevelRemoteSettings()>;
  /// The settings in force now (from the installed source, else the shipped default).
  static LevelRemoteSettings Current();
  /// Installs the source of the settings (the remote configuration unit); an empty function restores the default.
  static void SetSource(Source source);
};

}  // namespace game
