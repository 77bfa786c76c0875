/*
 * Reads the service settings from JSON and refuses them as a whole when a value is unusable. File
 * picks the path, Load parses the text into a record, and Validate has the last word before that
 * record is returned. A caller gets either a complete record or nothing plus a reason in error.
 */
#include "game/services/service_settings.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"

namespace game {
namespace {
std::filesystem::path& FileOverride() {
  static std::filesystem::path file;
  return file;
}

// Empty passes because it means the service is not configured; otherwise only the scheme is
// compared, in lower case.
bool UsableUrl(const std::string& url) {
  return url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

std::optional<ServiceSettings> ServiceSettings::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // No file is a normal state, not an error: the defaults are returned and Validate is skipped.
  if (!std::filesystem::exists(file, ec)) return ServiceSettings{};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonResult<ServiceSettings> r = engine::JsonRead<ServiceSettings>(text.str(), file.string());
  if (!r.Ok()) {
    error = r.Error();
    return std::nullopt;
  }
  // A text that parsed but left problems is refused too, with the first one reported.
  if (!r.Problems().empty()) {
    error = file.string() + ": " + r.Problems().front();
    return std::nullopt;
  }
  ServiceSettings s = std::move(r).Value();
  if (!s.Validate(error)) return std::nullopt;
  return s;
}

bool ServiceSettings::Validate(std::string& error) const {
  if (!UsableUrl(remote_config_url)) {
    error = "remote_config_url is not an http:// or https:// address";
    return false;
  }
  if (!UsableUrl(analytics_collector_url)) {
    error = "analytics_collector_url is not an http:// or https:// address";
    return false;
  }
  // Of these limits the minimum fetch interval alone may be zero. Equal retry waits pass; a first
  // wait of 10 with a longest of 5 fails.
  if (remote_config_timeout_seconds <= 0 || analytics_timeout_seconds <= 0 || remote_config_max_bytes <= 0 ||
      analytics_max_events <= 0 || analytics_batch_size <= 0 || analytics_retry_min_seconds <= 0 ||
      analytics_retry_max_seconds < analytics_retry_min_seconds || remote_config_min_fetch_interval_seconds < 0) {
    error = "limits must be positive (and the longest retry wait at least the first)";
    return false;
  }
  // An empty host passes, as the loop finds nothing to refuse; the colon admits IPv6 addresses
  // such as "::1".
  for (char c : connectivity_host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') {
      error = "connectivity_host must be a host name or address";
      return false;
    }
  }
  if (connectivity_port < 1 || connectivity_port > 65535 || connectivity_timeout_seconds <= 0 ||
      connectivity_timeout_seconds > 30) {
    error = "connectivity_port must be 1..65535 and connectivity_timeout_seconds in (0, 30]";
    return false;
  }
  if (related_apps_preview_max_bytes <= 0 || related_apps_timeout_seconds <= 0) {
    error = "related_apps limits must be positive";
    return false;
  }
  return true;
}

std::filesystem::path ServiceSettings::File() {
  // Setting an empty path brings back the data folder's file.
  if (!FileOverride().empty()) return FileOverride();
  return engine::KeyValueStore::DataDir() / kFileName;
}

void ServiceSettings::SetFile(const std::filesystem::path& file) { FileOverride() = file; }

}  // namespace game
