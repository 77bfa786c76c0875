#pragma once
// NotificationSchedule: the pure planning of one reminder series from `notification_config` — which message each
// reminder uses, when it falls due, and where the rotation stands afterwards. Unusable settings plan nothing and
// say why.

#include <cstdint>
#include <string>
#include <vector>

#include "game/services/general_config_module.h"

namespace game {

struct PlannedReminder {
  /// 1-based number in the series.
  int number = 0;
  /// Index into the configured messages.
  int messageIndex = 0;
  /// Seconds from now.
  int64_t delaySeconds = 0;
  /// The configured message (a localization key or plain text).
  std::string message;
  /// LocalNotificationExtraDataModule as JSON: {"id":"D<number>_<index>","jsonData":""}.
  std::string extraData;
};

struct NotificationPlan {
  std::vector<PlannedReminder> reminders;
  /// The message index the next series starts from.
  int nextIndex = 0;
  /// Why nothing (or less than asked) was planned; empty when the series is as configured.
  std::string problem;
};

class NotificationSchedule {
 public:
  /// Longest series planned at once; a larger count is cut to it (and said so).
  static constexpr int kMaxReminders = 30;
  /// Plans `config` starting at message `currentIndex` (outside the list: 0). Nothing is planned when the series
  /// is off, the count is not positive, the spacing is not positive, or there is no message with text.
  static NotificationPlan Plan(const NotificationConfigModule& config, int currentIndex);
};

}  // namespace game
