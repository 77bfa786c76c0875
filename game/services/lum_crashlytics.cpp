#include "game/services/lum_crashlytics.h"

#include <cstdio>
#include <fstream>

#include "engine/storage/key_value_store.h"

namespace game {
namespace {
// Writes to standard error as the default sink does, and hands warnings and errors to the unit.
void WriteDefault(engine::LogLevel level, std::string_view message) {
  static const char* kNames[] = {"diag", "info", "warn", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(message.size()),
               message.data());
}
}  // namespace

void LumCrashlytics::Init(bool test) {
  isTest = test;
  if (!enableLUM || m_hooked) return;
  m_hooked = true;
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
    WriteDefault(level, message);
    if (level >= engine::LogLevel::Warning) HandleLog(std::string(message), std::string(), level);
  });
}

void LumCrashlytics::OnDestroy() {
  if (m_hooked) engine::Log::SetSink({});
  m_hooked = false;
}

void LumCrashlytics::OnApplicationQuit() { WriteFile(); }

void LumCrashlytics::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogLevel type) {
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
  for (const std::string& line : logs()) out << line << '\n';
  return static_cast<bool>(out);
}

}  // namespace game
