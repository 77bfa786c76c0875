/*
 * Starts programs with posix_spawnp and hands back their exit status. Run builds a null-terminated
 * argument array, spawns the child, then either waits for it itself or leaves the waiting to a
 * detached thread.
 */
#include "game/services/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace game {

int SpawnProcessLauncher::Run(const std::vector<std::string>& argv, bool wait) {
  if (argv.empty() || argv[0].empty()) {
    engine::Log::Warning("ProcessLauncher: nothing to run");
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // These pointers borrow the text of argv, which outlives the spawn call; the cast only satisfies
  // the C signature.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so errno is not consulted.
    engine::Log::Warning("ProcessLauncher: could not start " + argv[0] + ": " + std::strerror(rc));
    return -1;
  }
  if (!wait) {
    // Reaped by a waiter of its own, so a program that outlives the call never lingers as a zombie.
    std::thread([pid] {
      int ignored = 0;
      while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {}
    }).detach();
    return 0;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A program exiting with 3 gives 3; one killed by a signal gives -1, like a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SpawnProcessLauncher& SpawnProcessLauncher::Shared() {
  static SpawnProcessLauncher launcher;
  return launcher;
}

}  // namespace game
