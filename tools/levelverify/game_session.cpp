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
  std::vector<std::string> args = {m_options.binary, "--headless", "--automation", "--data-dir", m_options.dataDir};
  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    *error = "fork failed";
    return false;
  }
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    // The game's log lines are of no use to the verifier and would bury its progress bar.
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!m_options.resources.empty()) setenv("SCREWFALL_RESOURCES", m_options.resources.c_str(), 1);
    if (!m_options.artCache.empty()) setenv("SCREWFALL_ART_CACHE", m_options.artCache.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  fcntl(toChild[1], F_SETFD, FD_CLOEXEC);
  fcntl(fromChild[0], F_SETFD, FD_CLOEXEC);
  m_pid = pid;
  m_in = toChild[1];
  m_out = fromChild[0];
  m_buffer.clear();
  signal(SIGPIPE, SIG_IGN);
  return true;
}

void GameSession::Kill() {
  if (m_in >= 0) close(m_in);
  m_in = -1;
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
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
    for (int i = 0; i < 50; ++i) {
      if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_pid = -1;
        break;
      }
      usleep(20000);
    }
  }
  Kill();
}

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
      *error = "the game exited";
      return false;
    }
    m_buffer.append(chunk, static_cast<size_t>(n));
  }
}

engine::Json GameSession::Send(const engine::Json& command, std::string* error) {
  if (m_pid <= 0) {
    *error = "the game is not running";
    return nullptr;
  }
  std::string out = engine::JsonDump(command) + "\n";
  if (write(m_in, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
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
