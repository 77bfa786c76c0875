#pragma once
// AppSession: runs the real screwfall binary headless with --automation and talks the line protocol to it.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/json/json.h"

namespace e2e {

class AppSession {
 public:
  /// Starts the binary with --headless --automation, the given data folder and extra flags.
  AppSession(const std::string& dataDir, const std::vector<std::string>& extraArgs = {});
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  /// Sends one line and returns the parsed answer (a JSON null when the process has gone).
  engine::Json Send(const std::string& line);
  engine::Json SendJson(const engine::Json& command) { return Send(engine::JsonDump(command)); }
  /// Sends "quit" and waits for the process; returns its exit status (-1 when it was killed).
  int Quit();
  bool running() const { return m_pid > 0; }

  /// Path of the binary under test.
  static std::string BinaryPath();
  /// The calendar day every session starts on unless its flags give "--date".
  static constexpr const char* kTestDate = "2026-12-25";

 private:
  std::string ReadLine();
  pid_t m_pid = -1;
  int m_in = -1;   // we write commands here
  int m_out = -1;  // we read answers here
  std::string m_buffer;
};

/// A fresh empty folder under the system's temp folder, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace e2e
