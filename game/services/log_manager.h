#pragma once
// LogManager: the service layer's diagnostic lines, written only in test builds.

#include <string_view>

namespace game {

class LogManager {
 public:
  /// Copied from the bootstrap's test flag.
  static inline bool isTestMode = false;
  static void Log(std::string_view message);
};

}  // namespace game
