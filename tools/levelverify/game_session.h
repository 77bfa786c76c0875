#pragma once
// GameSession: one screwfall child process run with --automation (headless unless asked for a window), spoken to
// over pipes one JSON line at a time. Every answer has a deadline, so a hung or crashed game becomes an error, never a hang.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/json/json.h"

namespace levelverify {

struct GameSessionOptions {
  /// The screwfall executable.
  std::string binary;
  /// Save folder of the child (a fresh one per session keeps runs independent).
  std::string dataDir;
  /// Resource root given to the child; empty: the child's default.
  std::string resources;
  /// Cache folder of the child (its XDG_CACHE_HOME: the pictures it paints are kept there for the next child);
  /// empty: the caller's own.
  std::string artCache;
  /// Longest wait for one answer, milliseconds: only a guard against a hung game, so generous enough for a debug
  /// build starting up on a busy two-core machine.
  int answerTimeoutMs = 120000;
  /// File the child's standard error is appended to (its log, and a sanitizer's report); empty: discarded.
  std::string logFile;
  /// Show the game in a window (on $DISPLAY) instead of headless; it still runs on the virtual clock.
  bool window = false;
  /// More flags for the child (e.g. "--seed", "7").
  std::vector<std::string> extraArgs;
};

class GameSession {
 public:
  explicit GameSession(GameSessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Starts the child (again, after a failure); false with `error` when it cannot be started.
  bool Start(std::string* error);
  /// Sends one command; the answer, or a JSON null with `error` when the child is gone, late or answers garbage.
  /// A late or broken child is killed, so the next Start begins clean.
  engine::Json Send(const engine::Json& command, std::string* error);
  /// Asks the child to quit and waits a bounded time for it.
  void Stop();
  bool running() const { return m_pid > 0; }
  /// Process id of the running child (-1 when none).
  pid_t pid() const { return m_pid; }
  /// How the last child ended, once it has been waited for: "exit 0", "signal 9", or "" while one runs.
  const std::string& lastExit() const { return m_lastExit; }

 private:
  void Kill();
  void Reaped(int status);
  bool ReadLine(std::string* line, std::string* error);

  GameSessionOptions m_options;
  pid_t m_pid = -1;
  int m_in = -1;   // commands go here
  int m_out = -1;  // answers come from here
  std::string m_buffer;
  std::string m_lastExit;
  bool m_eof = false;
};

}  // namespace levelverify
