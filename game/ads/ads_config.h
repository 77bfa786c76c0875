#pragma once
// Ads_Config and Ads_Network_Config: the remote ad configuration (values of "ads_config" and
// "ads_network_config"), read by field name; absent keys give zero, false or empty text.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct Inter_Ad_Config {
  /// Lowest save-record level at which interstitials are shown.
  int32_t level_start = 0;
  /// Minimum seconds between two interstitials.
  int32_t capping_time = 0;
  std::string main_ads_id;
  /// Unit used while the level is below level_change_ads_id (when `on`).
  std::string sub_ads_id;
  /// Enables the sub_ads_id rule (does not switch interstitials off).
  bool on = false;
  int32_t level_change_ads_id = 0;
  template <class V>
  void Fields(V& v) {
    v("level_start", level_start);
    v("capping_time", capping_time);
    v("main_ads_id", main_ads_id);
    v("sub_ads_id", sub_ads_id);
    v("on", on);
    v("level_change_ads_id", level_change_ads_id);
  }
};

struct Open_Ad_Config {
  bool on = false;
  int32_t start_level = 0;
  int32_t capping_time = 0;
  /// Minimum seconds the app must have been away.
  int32_t time_in_background = 0;
  std::string openads_id;
  template <class V>
  void Fields(V& v) {
    v("on", on);
    v("start_level", start_level);
    v("capping_time", capping_time);
    v("time_in_background", time_in_background);
    v("openads_id", openads_id);
  }
};

struct Banner_Ad_Config {
  /// Lowest level for the big banner.
  int32_t level_show = 0;
  /// The big banner is the collapsible banner (else the medium rectangle).
  bool enable_collapsible = false;
  std::string banner_id;
  std::string collapsiblebanner_id;
  std::string bigbanner_id;
  template <class V>
  void Fields(V& v) {
    v("level_show", level_show);
    v("enable_collapsible", enable_collapsible);
    v("banner_id", banner_id);
    v("collapsiblebanner_id", collapsiblebanner_id);
    v("bigbanner_id", bigbanner_id);
  }
};

struct Rewarded_Inter_Ad_Config {
  int32_t level_start = 0;
  int32_t capping_time = 0;
  std::string rewarded_inter_id;
  template <class V>
  void Fields(V& v) {
    v("level_start", level_start);
    v("capping_time", capping_time);
    v("rewarded_inter_id", rewarded_inter_id);
  }
};

struct Rewared_Ad_Config {
  std::string rewarded_id;
  int32_t capping_time = 0;
  template <class V>
  void Fields(V& v) {
    v("rewarded_id", rewarded_id);
    v("capping_time", capping_time);
  }
};

struct Ads_Config {
  int32_t id = 0;
  Inter_Ad_Config interstitial;
  Open_Ad_Config open_ads;
  Banner_Ad_Config banner;
  Rewarded_Inter_Ad_Config rewarded_inter;
  Rewared_Ad_Config rewarded;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("interstitial", interstitial);
    v("open_ads", open_ads);
    v("banner", banner);
    v("rewarded_inter", rewarded_inter);
    v("rewarded", rewarded);
  }
};

struct Ads_Network_Config {
  int32_t id = 0;
  /// Network names in order of preference, compared in lower case.
  std::vector<std::string> ads_networks;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("ads_networks", ads_networks);
  }
};

}  // namespace game
