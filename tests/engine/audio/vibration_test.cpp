// Vibration: durations are clamped, a platform handler replaces the rumble, and with no controller nothing fails.

#include "engine/audio/vibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vibration;

TEST(VibrationTest, HandlerReceivesClampedDurations) {
  std::vector<int> got;
  Vibration::SetHandler([&](int ms) { got.push_back(ms); });
  const int64_t before = Vibration::requestCount();
  Vibration::Vibrate(50);
  Vibration::Vibrate(0);
  Vibration::Vibrate(60000);
  Vibration::SetHandler(nullptr);
  EXPECT_EQ(got, (std::vector<int>{50, 1, 5000}));
  EXPECT_EQ(Vibration::requestCount(), before + 3);
  EXPECT_EQ(Vibration::lastDuration(), 5000);
}

TEST(VibrationTest, WithoutControllerItDoesNothingQuietly) {
  Vibration::SetHandler(nullptr);
  const int64_t before = Vibration::requestCount();
  Vibration::Vibrate(50);
  Vibration::Vibrate(50);
  EXPECT_EQ(Vibration::requestCount(), before + 2);
  EXPECT_EQ(Vibration::lastDuration(), 50);
  Vibration::Shutdown();
  Vibration::Vibrate(20);  // reopens on demand after shutdown
  EXPECT_EQ(Vibration::lastDuration(), 20);
  Vibration::Shutdown();
}

}  // namespace
