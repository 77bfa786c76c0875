#pragma once
// DesktopOpener: hands a checked web address to the desktop's opener (xdg-open) as one argument. Headless runs
// and tests give it a launcher that only records.

#include <string>

namespace game {

class ProcessLauncher;

class DesktopOpener {
 public:
  /// Opens `url` with xdg-open through `launcher` (the shared spawner when null). Refuses, logged, an address that
  /// is not a safe http(s) address. True once handed over.
  static bool Open(const std::string& url, ProcessLauncher* launcher = nullptr);
};

}  // namespace game
