/*
 * Filters log lines by level and hands each one that passes to the observer and then to a single
 * output, the sink if set or else standard error. The level shorthands all go through Write, which
 * holds the state's mutex from the filter to the output, so lines from different threads do not
 * mix. The setters take the same mutex, so a sink or observer must not call back into Log:
 * std::mutex is not recursive and the thread would block on itself.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool diagnostics = false;
  LogLevel minimum = LogLevel::Info;
  Log::Sink sink;
  Log::Sink observer;
};

// Never destroyed: a worker thread left running at exit may still log after static objects are gone.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Diagnostic: return "diag";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Diagnostic(std::string_view message) { Write(LogLevel::Diagnostic, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);  // service answers may log from other threads
  // Diagnostic lines answer to the switch alone. The minimum level is not consulted for them, so
  // they appear even while it stands at Info.
  if (level == LogLevel::Diagnostic) {
    if (!s.diagnostics) return;
  } else if (level < s.minimum) {
    return;
  }
  if (s.observer) s.observer(level, message);
  if (s.sink) {
    s.sink(level, message);
    return;
  }
  // A string_view need not end in a null character, so the precision bounds how much is read.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetObserver(Sink observer) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().observer = std::move(observer);
}

void Log::SetDiagnostics(bool on) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().diagnostics = on;
}

bool Log::Diagnostics() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().diagnostics;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().minimum = level;
}

void Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().sink = std::move(sink);
}

}  // namespace engine
