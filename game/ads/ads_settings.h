#pragma once
// AdsSettings: how the ad network behaves and whether ads run at all. Nothing is compiled in: the values come
// from "ads_settings.json" in the data folder (or the file the app's --ads-settings names); without a file the
// simulated network runs with the defaults below. The app's --ads on|off overrides `enabled` (headless runs
// default to off so tools and tests play undisturbed).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/ad_format.h"

namespace game {

/// The simulated behaviour of one ad kind.
struct AdKindSettings {
  /// Share of load requests that get an ad (0..1).
  double fill_rate = 0.9;
  /// Share of load requests that end in a network error (0..1), before the fill roll.
  double error_rate = 0.05;
  /// Mean seconds a load takes (each load takes 0.5..1.5 times this).
  double latency_seconds = 1.5;
  /// Revenue per thousand impressions, USD (each impression 0.5..1.5 times this).
  double ecpm = 1.0;
  /// Seconds the creative plays (full-screen kinds).
  double duration_seconds = 5;
  /// Seconds before the close button appears (full-screen kinds).
  double closable_after_seconds = 5;
  /// The live unit identifier shipped with the build; empty: the network's default unit.
  std::string unit_id;
  template <class V>
  void Fields(V& v) {
    v("fill_rate", fill_rate);
    v("error_rate", error_rate);
    v("latency_seconds", latency_seconds);
    v("ecpm", ecpm);
    v("duration_seconds", duration_seconds);
    v("closable_after_seconds", closable_after_seconds);
    v("unit_id", unit_id);
  }
};

struct AdsSettings {
  /// Ads run at all ("ads off" when false: the ad manager never initialises its network).
  bool enabled = true;
  /// The ad network client: "simulated" (the embedded one; the only one in this build).
  std::string network = "simulated";
  /// Seed of the simulated network; 0 takes the game's seed.
  int64_t seed = 0;
  /// The player must answer the consent form before any ad is requested.
  bool consent_required = true;
  /// The network itself refuses to show full-screen ads older than this, seconds.
  double network_expiry_seconds = 4 * 3600;
  /// A showing banner earns a new impression this often, seconds.
  double banner_refresh_seconds = 60;
  /// Height of the adaptive bottom banner and of the medium rectangle, in density-independent pixels (a phone
  /// screen is 360 wide).
  double banner_height_dp = 56;
  double rectangle_height_dp = 250;
  /// The ad sources the network's mediation picks from (reported with each paid impression).
  std::vector<std::string> sources = {"Simulated Network", "Simulated Exchange"};

  AdKindSettings banner{0.95, 0.02, 1.0, 0.4, 0, 0, {}};
  AdKindSettings collapsible_banner{0.9, 0.02, 1.0, 0.8, 0, 0, {}};
  AdKindSettings rectangle_banner{0.9, 0.02, 1.0, 1.2, 0, 0, {}};
  AdKindSettings interstitial{0.9, 0.05, 2.0, 8.0, 5, 5, {}};
  AdKindSettings rewarded_video{0.9, 0.05, 2.5, 14.0, 15, 3, {}};
  AdKindSettings app_open{0.85, 0.05, 1.5, 5.0, 4, 2, {}};
  AdKindSettings rewarded_interstitial{0.85, 0.05, 2.0, 10.0, 10, 3, {}};

  template <class V>
  void Fields(V& v) {
    v("enabled", enabled);
    v("network", network);
    v("seed", seed);
    v("consent_required", consent_required);
    v("network_expiry_seconds", network_expiry_seconds);
    v("banner_refresh_seconds", banner_refresh_seconds);
    v("banner_height_dp", banner_height_dp);
    v("rectangle_height_dp", rectangle_height_dp);
    v("sources", sources);
    v("banner", banner);
    v("collapsible_banner", collapsible_banner);
    v("rectangle_banner", rectangle_banner);
    v("interstitial", interstitial);
    v("rewarded_video", rewarded_video);
    v("app_open", app_open);
    v("rewarded_interstitial", rewarded_interstitial);
  }

  const AdKindSettings& Kind(AdFormat f) const;
  AdKindSettings& Kind(AdFormat f);

  static constexpr const char* kFileName = "ads_settings.json";

  /// Reads settings from `file`: an absent file gives the defaults; unreadable text, a wrong type or a value out
  /// of range gives nothing and sets `error`.
  static std::optional<AdsSettings> Load(const std::filesystem::path& file, std::string& error);
  /// Rates within 0..1, times and sizes not negative.
  bool Validate(std::string& error) const;

  /// The settings in force: read once from File() (defaults, logged, when unusable), then the --ads override.
  static const AdsSettings& Current();
  /// Replaces the settings in force (tests); Reset reads the file again on next use.
  static void SetCurrent(const AdsSettings& settings);
  static void Reset();
  static std::filesystem::path File();
  static void SetFile(const std::filesystem::path& file);
  /// The app's --ads on|off (wins over the file).
  static void SetEnabledOverride(std::optional<bool> enabled);
};

}  // namespace game
