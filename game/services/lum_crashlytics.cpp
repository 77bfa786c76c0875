/*
 * Observes the engine log from Init to OnDestroy, keeps warnings and worse in a bounded queue
 * under a mutex, and writes that queue out on quitting.
 */
#include "game/services/lum_crashlytics.h"

#include <fstream>

#include "engine/storage/key_value_store.h"

namespace game {
void LumCrashlytics::Init(bool test) {
  isTest = test;
  if (!enableLUM || m_hooked) return;
  m_hooked = true;
  engine::Log::SetObserver([this](engine::LogLevel level, std::string_view message) {
    if (level >= engine::LogLevel::Warning) HandleLog(std::string(message), std::string(), level);
  });
}

void LumCrashlytics::OnDestroy() {
  // The observer captures this, so it must be removed before the unit goes away.
  if (m_hooked) engine::Log::SetObserver({});
  m_hooked = false;
}

void LumCrashlytics::OnApplicationQuit() { WriteFile(); }

void LumCrashlytics::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogLevel type) {
  // Any level other than Error is labelled a warning.
  std::string line = (type == engine::LogLevel::Error ? "error: " : "warning: ") + message;
  if (!stackTrace.empty()) line += "\n" + stackTrace;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_logs.push_back(std::move(line));
  while (m_logs.size() > kKept) m_logs.pop_front();
}

std::deque<std::string> LumCrashlytics::logs() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_logs;
}

bool LumCrashlytics::WriteFile() const {
  std::ofstream out(engine::KeyValueStore::DataDir() / kFileName, std::ios::trunc);
  if (!out) return false;
  // logs() returns a copy made under the lock, so other threads can go on logging during the slow
  // file writes.
  for (const std::string& line : logs()) out << line << '\n';
  return static_cast<bool>(out);
}

}  // namespace game
