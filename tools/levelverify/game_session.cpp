/*
 * Runs the game as a child process and trades single JSON lines with it over two pipes. Start
 * forks the child and connects the pipes, Send writes a command and waits for its answer through
 * ReadLine, and Stop requests an exit before falling back on Kill. A failed exchange ends in Kill,
 * which reaps the child and closes the pipes, so a new Start is needed before the next Send. A
 * positive m_pid marks a child that has not been reaped.
 */
#include "tools/levelverify/game_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>

namespace levelverify {

GameSession::GameSession(GameSessionOptions options) : m_options(std::move(options)) {}

GameSession::~GameSession() { Stop(); }

// Returns true once the fork succeeds. A binary that cannot be executed shows up later: the child
// exits with 127 and the first Send fails.
bool GameSession::Start(std::string* error) {
  Kill();
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) {
    *error = "pipe failed";
    return false;
  }
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    *error = "pipe failed";
    return false;
  }
  std::vector<std::string> args = {m_options.binary, "--automation", "--data-dir", m_options.dataDir};
  // Goes in right after the program name, which must stay first because it becomes argv[0].
  if (!m_options.window) args.insert(args.begin() + 1, "--headless");
  args.insert(args.end(), m_options.extraArgs.begin(), m_options.extraArgs.end());
  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    *error = "fork failed";
    return false;
  }
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    // The game's log lines would bury a tool's progress bar: discarded, or kept in a file when asked for.
    int err = m_options.logFile.empty() ? open("/dev/null", O_WRONLY)
                                        : open(m_options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    // The duplicates made above stay open across exec. Were the originals kept too, the child
    // would hold the write end of its own input and never see it end.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    if (!m_options.window) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!m_options.resources.empty()) setenv("SCREWFALL_RESOURCES", m_options.resources.c_str(), 1);
    if (!m_options.artCache.empty()) setenv("XDG_CACHE_HOME", m_options.artCache.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output that the
    // fork copied from the parent.
    _exit(127);
  }
  // The parent must drop the child's ends: with its own copy of the answer pipe's write end open,
  // it would never read end-of-file after the child died.
  close(toChild[0]);
  close(fromChild[1]);
  // Keeps children started later by other sessions from inheriting these pipes and holding them
  // open.
  fcntl(toChild[1], F_SETFD, FD_CLOEXEC);
  fcntl(fromChild[0], F_SETFD, FD_CLOEXEC);
  m_pid = pid;
  m_lastExit.clear();
  m_eof = false;
  m_in = toChild[1];
  m_out = fromChild[0];
  m_buffer.clear();
  // Writing to a dead child then returns an error that Send can handle instead of ending this
  // process. The setting applies to the whole process.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

// May be called with no child or a half-closed session: each step checks its field, and all of
// them end at -1.
void GameSession::Kill() {
  if (m_in >= 0) close(m_in);
  m_in = -1;
  if (m_pid > 0) {
    // A child that already ended keeps its own exit (a crash stays a crash, not our kill).
    int status = 0;
    bool ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
    // Its answers stopped because it is ending: give it a moment to finish (a sanitizer report takes a while).
    for (int i = 0; !ended && m_eof && i < 100; ++i) {
      // At most 100 rounds of 20 ms, about 2 seconds, and only after the answers broke off; a
      // child that merely timed out is killed without this wait.
      usleep(20000);
      ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
    }
    if (!ended) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
    }
    Reaped(status);
  }
  m_pid = -1;
  if (m_out >= 0) close(m_out);
  m_out = -1;
  m_buffer.clear();
}

void GameSession::Stop() {
  if (m_pid <= 0) return;
  std::string quit = "{\"cmd\":\"quit\"}\n";
  if (write(m_in, quit.data(), quit.size()) == static_cast<ssize_t>(quit.size())) {
    close(m_in);
    m_in = -1;
    // Allows 50 rounds of 20 ms, about one second, for a voluntary exit.
    for (int i = 0; i < 50; ++i) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        Reaped(status);
        // The child is already reaped, so the Kill below must not wait for it again and only
        // closes what is left.
        m_pid = -1;
        break;
      }
      usleep(20000);
    }
  }
  Kill();
}

void GameSession::Reaped(int status) {
  if (WIFSIGNALED(status)) m_lastExit = "signal " + std::to_string(WTERMSIG(status));
  else m_lastExit = "exit " + std::to_string(WEXITSTATUS(status));
}

// Bytes after the newline stay in m_buffer for the next call: from "a\nb" it returns "a" and keeps
// "b". One deadline covers the whole line, so a trickle of partial data does not extend it.
bool GameSession::ReadLine(std::string* line, std::string* error) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.answerTimeoutMs);
  for (;;) {
    size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      *line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return true;
    }
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0) {
      *error = "the game did not answer within " + std::to_string(m_options.answerTimeoutMs / 1000) + " s";
      return false;
    }
    pollfd p{m_out, POLLIN, 0};
    int r = poll(&p, 1, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) continue;  // the deadline check above ends the wait
    char chunk[65536];
    ssize_t n = read(m_out, chunk, sizeof chunk);
    if (n <= 0) {
      // Tells Kill that the child is probably ending by itself, so that its real exit status can
      // be collected.
      m_eof = true;
      *error = "the game exited";
      return false;
    }
    m_buffer.append(chunk, static_cast<size_t>(n));
  }
}

// Relies on exactly one answer line per command. A late child is killed because its delayed answer
// would otherwise be taken for the reply to the next command.
engine::Json GameSession::Send(const engine::Json& command, std::string* error) {
  if (m_pid <= 0) {
    *error = "the game is not running";
    return nullptr;
  }
  std::string out = engine::JsonDump(command) + "\n";
  if (write(m_in, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
    m_eof = true;
    *error = "the game exited";
    Kill();
    return nullptr;
  }
  std::string answer;
  if (!ReadLine(&answer, error)) {
    Kill();
    return nullptr;
  }
  auto parsed = engine::JsonParse(answer, "game answer");
  if (!parsed.Ok() || !parsed.Value().is_object()) {
    *error = "the game answered something that is not a JSON object";
    Kill();
    return nullptr;
  }
  return parsed.Value();
}

}  // namespace levelverify
