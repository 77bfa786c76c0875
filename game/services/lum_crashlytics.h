#pragma once
// LumCrashlytics: keeps the latest error and warning lines of the run in a short queue, written next to the save
// data when the game stops, so a report of a bad run can carry them. Never stops the game. Lines may come from any thread.

#include <deque>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "game/services/base_lum_unit.h"

namespace game {

class LumCrashlytics : public BaseLUMUnit {
 public:
  static constexpr size_t kKept = 200;
  static constexpr const char* kFileName = "last_run_log.txt";

  void Init(bool test) override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  std::string TypeName() const override { return "LumCrashlytics"; }

  /// Keeps one line (message, stack trace, kind).
  void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogLevel type);
  /// The kept lines, oldest first.
  std::deque<std::string> logs() const;
  /// Writes the kept lines to the data folder; false when it could not.
  bool WriteFile() const;

 private:
  // Lines arrive from any thread that logs.
  mutable std::mutex m_mutex;
  std::deque<std::string> m_logs;
  bool m_hooked = false;
};

}  // namespace game
