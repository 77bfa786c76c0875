#pragma once
// RecordingProcessLauncher: a launcher that runs nothing — it logs and keeps every argument list (headless runs,
// where no browser or timer may start, and tests). Its answer for each run can be set.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/services/process_launcher.h"

namespace game {

class RecordingProcessLauncher : public ProcessLauncher {
 public:
  /// Status answered by every run.
  int status = 0;

  int Run(const std::vector<std::string>& argv, bool /*wait*/) override {
    std::string line;
    for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
    engine::Log::Info("ProcessLauncher: not started in this run: " + line);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_runs.push_back(argv);
    return status;
  }
  std::vector<std::vector<std::string>> runs() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_runs;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::vector<std::string>> m_runs;
};

}  // namespace game
