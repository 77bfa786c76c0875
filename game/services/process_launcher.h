#pragma once
// ProcessLauncher: starts another program from an argument list (never a shell string), so no text the game
// passes can become a command. The desktop units (opener, reminder timers) go through it; tests record instead.

#include <string>
#include <vector>

namespace game {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  /// Runs argv[0] (looked up in PATH) with the rest as its arguments. With `wait` the call returns the program's
  /// exit status (blocking: worker threads or short tools only); without, 0 once started. -1 when it could not run.
  virtual int Run(const std::vector<std::string>& argv, bool wait) = 0;
};

/// The real one: posix_spawnp with the argument list as given, standard input from /dev/null.
class SpawnProcessLauncher : public ProcessLauncher {
 public:
  int Run(const std::vector<std::string>& argv, bool wait) override;
  /// The shared instance.
  static SpawnProcessLauncher& Shared();
};

}  // namespace game
