#pragma once
// Log: the one diagnostic output of the engine and the game (standard error, or a capture for tests).

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Diagnostic = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  /// Informational line, always written.
  static void Info(std::string_view message);
  /// Something unexpected that the caller recovered from.
  static void Warning(std::string_view message);
  /// A failure; the game goes on.
  static void Error(std::string_view message);
  /// Written only when the test-build switch is on (SetDiagnostics(true)).
  static void Diagnostic(std::string_view message);

  static void Write(LogLevel level, std::string_view message);

  /// Test-build switch for diagnostic lines.
  static void SetDiagnostics(bool on);
  static bool Diagnostics();
  /// Lines below this level are dropped (default Info; Diagnostic lines also need the switch).
  static void SetMinimumLevel(LogLevel level);

  /// Replaces the sink (standard error by default); an empty function restores it. For tests.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink sink);
  /// Also sees every written line, whatever the sink (a crash reporter's tail of the log); called on the thread
  /// that logs, under the log's lock. An empty function removes it.
  static void SetObserver(Sink observer);
};

}  // namespace engine
