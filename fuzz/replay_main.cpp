// fuzz_replay: runs a fuzz target over its corpus and then over seeded mutations of it, with the normal compiler
// (no libFuzzer needed). CTest runs it for a minute per target; a crash is reported with the seed and the input's
// index, and the input is written to a file so it can be replayed:
//
//   fuzz_replay TARGET [--seconds S] [--runs N] [--seed N] [--max-len N] [--crash-dir D] CORPUS_DIR_OR_FILE...
//   fuzz_replay TARGET --only FILE      runs one input (a crash file) and nothing else

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/input_mutator.h"

namespace {

namespace fs = std::filesystem;

// Where a crashing input is written (from the signal handler, so only plain system calls), and the input itself.
std::string g_current;
const std::string* g_input = nullptr;
long long g_index = 0;
unsigned long long g_seed = 0;

void OnCrash(int sig) {
  char line[200];
  const int n = std::snprintf(line, sizeof line, "fuzz_replay: CRASH (signal %d) at input %lld, seed %llu; input in %s\n",
                              sig, g_index, g_seed, g_current.c_str());
  if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
  if (g_input) {
    const int fd = open(g_current.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      (void)!write(fd, g_input->data(), g_input->size());
      close(fd);
    }
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void Usage() {
  std::fprintf(stderr,
               "usage: fuzz_replay TARGET [--seconds S] [--runs N] [--seed N] [--max-len N] [--crash-dir D] "
               "CORPUS...\n       fuzz_replay TARGET --only FILE\ntargets:");
  for (const auto& t : fuzz::FuzzTargets::All()) std::fprintf(stderr, " %.*s", int(t.name.size()), t.name.data());
  std::fprintf(stderr, "\n");
}

bool ReadFile(const fs::path& p, std::string* out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

void Collect(const fs::path& p, std::vector<fs::path>* files) {
  std::error_code ec;
  if (fs::is_directory(p, ec)) {
    for (const auto& e : fs::recursive_directory_iterator(p, ec))
      if (e.is_regular_file()) files->push_back(e.path());
  } else if (fs::is_regular_file(p, ec)) {
    files->push_back(p);
  } else {
    std::fprintf(stderr, "fuzz_replay: no corpus at %s\n", p.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return 2;
  }
  const std::string target = argv[1];
  fuzz::FuzzTargets::Function run = fuzz::FuzzTargets::Find(target);
  if (!run) {
    std::fprintf(stderr, "fuzz_replay: no target '%s'\n", target.c_str());
    Usage();
    return 2;
  }
  double seconds = 0;
  long long runs = -1;
  unsigned long long seed = 1;
  size_t maxLen = 65536;
  std::string crashDir = ".", only;
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seconds") seconds = std::atof(next().c_str());
    else if (a == "--runs") runs = std::atoll(next().c_str());
    else if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--max-len") maxLen = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--crash-dir") crashDir = next();
    else if (a == "--only") only = next();
    else if (a.rfind("--", 0) == 0) {
      Usage();
      return 2;
    } else Collect(a, &files);
  }
  fuzz::FuzzTargets::Init();

  if (!only.empty()) {
    std::string input;
    if (!ReadFile(only, &input)) {
      std::fprintf(stderr, "fuzz_replay: cannot read %s\n", only.c_str());
      return 2;
    }
    run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    std::printf("fuzz_replay %s: %s ran clean\n", target.c_str(), only.c_str());
    return 0;
  }

  std::sort(files.begin(), files.end());
  std::vector<std::string> corpus;
  for (const fs::path& f : files) {
    std::string s;
    if (ReadFile(f, &s)) corpus.push_back(s.size() > maxLen ? s.substr(0, maxLen) : s);
  }
  if (corpus.empty()) corpus.push_back(std::string());
  fs::create_directories(crashDir);
  g_current = (fs::path(crashDir) / ("crash-" + target + "-seed" + std::to_string(seed))).string();
  std::printf("fuzz_replay %s: seed %llu, %zu corpus inputs, crash file %s\n", target.c_str(), seed, corpus.size(),
              g_current.c_str());
  std::fflush(stdout);

  long long& index = g_index;
  g_seed = seed;
  auto execute = [&](const std::string& input) {
    g_input = &input;
    run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    g_input = nullptr;
    ++index;
  };
  // A crash inside the target ends the process: the handler says which input it was and keeps it.
  for (int sig : {SIGABRT, SIGSEGV, SIGFPE, SIGBUS, SIGILL}) signal(sig, OnCrash);

  const auto start = std::chrono::steady_clock::now();
  for (const std::string& input : corpus) execute(input);
  const long long corpusRuns = index;

  fuzz::InputMutator mutator(seed);
  uint64_t pick = seed;
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  const bool timed = seconds > 0;
  if (!timed && runs < 0) runs = 10000;
  for (long long m = 0;; ++m) {
    if (runs >= 0 && m >= runs) break;
    if (timed && (m & 15) == 0 && elapsed() >= seconds) break;
    pick = pick * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::string& a = corpus[(pick >> 33) % corpus.size()];
    const std::string& b = corpus[(pick >> 13) % corpus.size()];
    const std::string input = mutator.Mutate(a, b, maxLen);
    execute(input);
  }
  std::printf("fuzz_replay %s: %lld inputs clean (%lld corpus, %lld mutations) in %.1f s\n", target.c_str(), index,
              corpusRuns, index - corpusRuns, elapsed());
  return 0;
}
