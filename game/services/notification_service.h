#pragma once
// NotificationService: the desktop's side of the reminders — whether a notification service answers, handing one
// reminder over, and taking back every reminder still pending. The desktop one talks to the freedesktop
// notification server and the user's timer service; tests record.

#include <cstdint>
#include <string>

namespace game {

struct ScheduledReminder {
  /// Letters, digits and "_" only ("D1_0"); anything else is replaced before it names a file or a timer.
  std::string id;
  std::string title;
  std::string body;
  /// The reminder's extra data as JSON text.
  std::string extraData;
  /// Seconds from now until it is due (at least 1).
  int64_t delaySeconds = 1;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  /// Whether reminders can be shown on this machine (may block: called on a worker thread). `why` says why not.
  virtual bool Available(std::string& why) = 0;
  /// Takes back every reminder handed over earlier (this run's and the last runs').
  virtual void CancelAll() = 0;
  /// Hands one reminder over; false (logged) when it could not be.
  virtual bool Schedule(const ScheduledReminder& reminder) = 0;
  /// Delivers reminders that fell due during play and could not be handed to a timer (main thread, each frame).
  virtual void Poll() {}
};

}  // namespace game
