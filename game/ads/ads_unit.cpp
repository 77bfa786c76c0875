/*
 * Chooses the identifier an ad request uses from the running platform and the test flag. A
 * platform set for tests wins over the compiled-in one, and SetAdId and ID both ask
 * RunningPlatform, so a pretended platform steers them alike.
 */
#include "game/ads/ads_unit.h"

#include <optional>

namespace game {
namespace {
// Empty means no pretended platform. Being a local static, it is built on first use, whatever
// order other statics start in.
std::optional<AdsUnit::Platform>& PlatformOverride() {
  static std::optional<AdsUnit::Platform> p;
  return p;
}
}  // namespace

AdsUnit::Platform AdsUnit::RunningPlatform() {
  if (PlatformOverride()) return *PlatformOverride();
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return Platform::IPhone;
#else
  return Platform::Other;
#endif
}

void AdsUnit::SetPlatformForTests(Platform platform) { PlatformOverride() = platform; }
void AdsUnit::ResetPlatformForTests() { PlatformOverride().reset(); }

const std::string& AdsUnit::ID() const {
  if (RunningPlatform() == Platform::IPhone) return IsTest ? IOS_Test : IOS;
  return IsTest ? Android_Test : Android;
}

// The test identifiers are left alone, so with IsTest set a new live identifier does not change
// what ID returns.
void AdsUnit::SetAdId(const std::string& id) {
  switch (RunningPlatform()) {
    case Platform::Android: Android = id; break;
    case Platform::IPhone: IOS = id; break;
    case Platform::Other: break;
  }
}

}  // namespace game
