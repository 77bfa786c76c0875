#pragma once
// DesktopNotificationService: reminders on a Linux desktop. Each one is handed to the user's systemd timer
// service (`systemd-run --user --on-active=...`, an argument list) which starts this game with --show-reminder
// when it falls due, so reminders fire while the game is closed; the game shows it through libnotify. Without a
// user timer service the reminders wait inside the running game and are shown when due during play. Only
// reminder ids reach the timer's command line; titles and texts stay in a file in the data folder.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/services/notification_service.h"

namespace game {

class ProcessLauncher;

class DesktopNotificationService : public NotificationService {
 public:
  /// `dataDir` holds the pending-reminder file; `launcher` starts systemd-run/systemctl (the spawner when null).
  explicit DesktopNotificationService(std::filesystem::path dataDir, ProcessLauncher* launcher = nullptr);
  ~DesktopNotificationService() override;

  bool Available(std::string& why) override;
  void CancelAll() override;
  bool Schedule(const ScheduledReminder& reminder) override;
  void Poll() override;

  /// File of the reminders handed to timers, in the data folder.
  static constexpr const char* kPendingFile = "pending_reminders.json";
  /// Prefix of every timer unit the game makes.
  static constexpr const char* kUnitPrefix = "screwfall-reminder-";
  /// The user's timer service can be reached (its private socket exists under XDG_RUNTIME_DIR).
  static bool HaveUserTimers();
  /// Shows the stored reminder `id` of `dataDir` (the timer's command); the process's exit status.
  static int ShowStoredReminder(const std::filesystem::path& dataDir, const std::string& id);
  /// Shows one notification now through libnotify; false (logged) when the server does not take it.
  static bool ShowNow(const std::string& title, const std::string& body);
  /// `id` reduced to letters, digits and "_" (at most 32), "R" when nothing is left.
  static std::string SafeId(const std::string& id);

 private:
  struct Pending {
    std::string id;
    std::string unit;
    std::string title;
    std::string body;
    int64_t due = 0;  // seconds since the epoch
  };
  void Enqueue(std::function<void()> job);
  void Work();
  void WritePending();
  std::vector<Pending> ReadPending() const;

  std::filesystem::path m_dataDir;
  ProcessLauncher* m_launcher;
  std::vector<Pending> m_pending;  // main thread
  std::vector<Pending> m_inGame;   // main thread: waiting in this process (no timer service)
  int m_sequence = 0;

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  bool m_stop = false;
  std::thread m_worker;
};

}  // namespace game
