#pragma once
// AdsUnit: the unit identifiers of one ad kind, live and test, per platform.

#include <string>

namespace game {

struct AdsUnit {
  bool IsTest = false;
  std::string Android;
  std::string IOS;
  std::string Android_Test;
  std::string IOS_Test;

  /// The identifier in force: iOS on an iPhone, Android everywhere else; the test one when IsTest.
  const std::string& ID() const;
  /// Replaces the live identifier of the running platform (Android or iPhone); elsewhere changes nothing.
  void SetAdId(const std::string& id);

  enum class Platform { Android, IPhone, Other };
  /// The platform this build runs on (Other on desktop); tests may pretend another.
  static Platform RunningPlatform();
  static void SetPlatformForTests(Platform platform);
  static void ResetPlatformForTests();
};

}  // namespace game
