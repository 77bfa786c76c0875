#pragma once
// RecordingNotificationService: the notification side of the tests — says whether a service is there, and keeps
// every reminder handed over and every cancel.

#include <mutex>
#include <string>
#include <vector>

#include "game/services/notification_service.h"

namespace servicestest {

class RecordingNotificationService : public game::NotificationService {
 public:
  explicit RecordingNotificationService(bool available = true) : m_available(available) {}
  bool Available(std::string& why) override {
    if (!m_available) why = "no notification server in this test";
    return m_available;
  }
  void CancelAll() override {
    ++cancels;
    pending.clear();
  }
  bool Schedule(const game::ScheduledReminder& reminder) override {
    scheduled.push_back(reminder);
    pending.push_back(reminder);
    return true;
  }
  /// Every reminder handed over, and those not cancelled since.
  std::vector<game::ScheduledReminder> scheduled;
  std::vector<game::ScheduledReminder> pending;
  int cancels = 0;

 private:
  bool m_available;
};

}  // namespace servicestest
