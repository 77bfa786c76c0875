#pragma once
// ServiceSettings: where the outside services live and how patiently they are asked. Nothing here is compiled in:
// the values come from a JSON settings file (by default "service_settings.json" in the data folder); with no file
// every service runs on its embedded implementation and needs no network.

#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct ServiceSettings {
  /// HTTP(S) address answering one JSON object with the remote values; empty: no remote configuration server.
  std::string remote_config_url;
  /// A local JSON file read in place of a server (maintainers' overrides); empty: none.
  std::string remote_config_file;
  /// Whole-request limit of one fetch, seconds.
  double remote_config_timeout_seconds = 5;
  /// Fetches closer together than this are refused as throttled, seconds.
  double remote_config_min_fetch_interval_seconds = 60;
  /// Answers longer than this are refused, bytes.
  int remote_config_max_bytes = 1 << 20;

  /// HTTP(S) address the analytics batches are POSTed to; empty: events stay in the local event log.
  std::string analytics_collector_url;
  /// Events kept in the local log; the oldest go first past this.
  int analytics_max_events = 200000;
  /// Events per upload.
  int analytics_batch_size = 100;
  /// Whole-request limit of one upload, seconds.
  double analytics_timeout_seconds = 10;
  /// First and longest wait after a failed upload, seconds (the wait doubles in between).
  double analytics_retry_min_seconds = 1;
  double analytics_retry_max_seconds = 300;

  /// The attribution service's account key and application identifier.
  std::string attribution_dev_key;
  std::string attribution_app_id;
  /// Ask the attribution service for conversion data.
  bool attribution_conversion_data = false;

  /// Host the connectivity check connects to (a name or an address); empty: no check over the network.
  std::string connectivity_host;
  /// Its TCP port.
  int connectivity_port = 443;
  /// How long one connect may take, seconds.
  double connectivity_timeout_seconds = 2;

  /// Largest preview the cross-promotion strip downloads, bytes.
  int related_apps_preview_max_bytes = 16 << 20;
  /// Whole-download limit of one preview, seconds.
  double related_apps_timeout_seconds = 30;

  template <class V>
  void Fields(V& v) {
    v("remote_config_url", remote_config_url);
    v("remote_config_file", remote_config_file);
    v("remote_config_timeout_seconds", remote_config_timeout_seconds);
    v("remote_config_min_fetch_interval_seconds", remote_config_min_fetch_interval_seconds);
    v("remote_config_max_bytes", remote_config_max_bytes);
    v("analytics_collector_url", analytics_collector_url);
    v("analytics_max_events", analytics_max_events);
    v("analytics_batch_size", analytics_batch_size);
    v("analytics_timeout_seconds", analytics_timeout_seconds);
    v("analytics_retry_min_seconds", analytics_retry_min_seconds);
    v("analytics_retry_max_seconds", analytics_retry_max_seconds);
    v("attribution_dev_key", attribution_dev_key);
    v("attribution_app_id", attribution_app_id);
    v("attribution_conversion_data", attribution_conversion_data);
    v("connectivity_host", connectivity_host);
    v("connectivity_port", connectivity_port);
    v("connectivity_timeout_seconds", connectivity_timeout_seconds);
    v("related_apps_preview_max_bytes", related_apps_preview_max_bytes);
    v("related_apps_timeout_seconds", related_apps_timeout_seconds);
  }

  /// File name of the settings inside the data folder.
  static constexpr const char* kFileName = "service_settings.json";

  /// Reads settings from `file`. An absent file gives the defaults; unreadable text, a wrong type or an address
  /// that is not http:// or https:// gives nothing and sets `error`.
  static std::optional<ServiceSettings> Load(const std::filesystem::path& file, std::string& error);
  /// Checks the values (addresses, positive limits); false with `error` when something is unusable.
  bool Validate(std::string& error) const;

  /// The settings file the game reads: the one set (the app's --service-settings), else the data folder's.
  static std::filesystem::path File();
  static void SetFile(const std::filesystem::path& file);
};

}  // namespace game
