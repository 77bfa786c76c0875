#include "tests/e2e/app_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace e2e {
namespace {
// A command that takes longer than this means the app hung; the test fails instead of waiting forever.
constexpr int kAnswerTimeoutMs = 120000;
}

std::string AppSession::BinaryPath() { return SCREWFALL_BINARY; }

AppSession::AppSession(const std::string& dataDir, const std::vector<std::string>& extraArgs) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = {BinaryPath(), "--headless", "--automation", "--data-dir", dataDir};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // Events, seasons and the calendar follow the date: every session plays on one fixed day unless it names its own
  // (on the real date a test would fail on the treasure's day off, the pass's waiting day or the 1st of a month).
  if (std::find(extraArgs.begin(), extraArgs.end(), "--date") == extraArgs.end()) {
    args.push_back("--date");
    args.push_back(kTestDate);
  }
  m_pid = fork();
  if (m_pid < 0) throw std::runtime_error("fork failed");
  if (m_pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  m_in = toChild[1];
  m_out = fromChild[0];
  signal(SIGPIPE, SIG_IGN);
}

AppSession::~AppSession() {
  if (m_in >= 0) close(m_in);
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  if (m_out >= 0) close(m_out);
}

std::string AppSession::ReadLine() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
  for (;;) {
    size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      std::string line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return line;
    }
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0) return {};
    pollfd p{m_out, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) return {};
    char chunk[4096];
    ssize_t n = read(m_out, chunk, sizeof chunk);
    if (n <= 0) return {};
    m_buffer.append(chunk, static_cast<size_t>(n));
  }
}

engine::Json AppSession::Send(const std::string& line) {
  if (m_pid <= 0) return nullptr;
  std::string out = line + "\n";
  if (write(m_in, out.data(), out.size()) != static_cast<ssize_t>(out.size())) return nullptr;
  std::string answer = ReadLine();
  if (answer.empty()) return nullptr;
  auto parsed = engine::JsonParse(answer, "automation answer");
  return parsed.Ok() ? parsed.Value() : engine::Json(nullptr);
}

int AppSession::Quit() {
  if (m_pid <= 0) return -1;
  Send(R"({"cmd":"quit"})");
  close(m_in);
  m_in = -1;
  int status = 0;
  // The app saves and exits on its own; give it a bounded time before calling it hung.
  for (int i = 0; i < 600; ++i) {
    pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
      m_pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(100000);
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
  m_pid = -1;
  return -1;
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "screwfall-e2e-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_path = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace e2e
