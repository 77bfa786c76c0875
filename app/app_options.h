#pragma once
// AppOptions: the command line of the screwfall executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool help = false;
  bool headless = false;
  bool automation = false;
  int level = 0;          ///< 0: the saved level
  int64_t frames = 0;     ///< 0: until quit
  double seconds = 0;     ///< 0: until quit
  uint64_t seed = 0;
  bool seedGiven = false;
  /// --date YYYY-MM-DD: the meta game's clock reads that day at today's time of day (0: the device's clock).
  int dateYear = 0, dateMonth = 0, dateDay = 0;
  std::string dataDir;
  /// Settings file of the outside services; empty: the data folder's.
  std::string serviceSettings;
  /// Settings of the ad network; empty: the data folder's.
  std::string adsSettings;
  /// --ads on|off; unset: on in a window, off headless.
  std::optional<bool> ads;
  std::string screenshot;
  /// A reminder timer's command: show the stored reminder of this key and exit.
  std::string showReminder;
};

/// Parses argv; on a bad flag returns nothing and fills error.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
const char* AppUsage();

}  // namespace app
