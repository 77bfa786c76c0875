#include "tools/killloop/kill_loop.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/key_value_store.h"
#include "game/profile/data_save_module.h"
#include "game/profile/game_manager.h"
#include "tools/levelverify/game_session.h"
#include "tools/levelverify/stage_verifier.h"
#include "tools/levelverify/verify_runner.h"

namespace killloop {
namespace {

namespace fs = std::filesystem;

// The last level whose files are shipped; the loop plays levels 1.. in order, far from it in any run.
constexpr int kLastShippedLevel = 1400;

std::string StagePath(const std::string& resources, int level, int stage) {
  return stage == 0 ? (fs::path(resources) / "Wexo/Level/Easy" / ("data_" + std::to_string(level) + ".txt")).string()
                    : (fs::path(resources) / "Wexo/Level/Difficult" / (std::to_string(level) + "_data_super.txt"))
                          .string();
}

std::string TailOf(const std::string& path, size_t lines) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string l; std::getline(in, l);) all.push_back(l);
  std::ostringstream s;
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) s << "    " << all[i] << '\n';
  return s.str();
}

// Kills one process at a set time from another thread. The kill goes through a pidfd taken while the game runs,
// so it can never reach another process that later got the same id.
class DelayedKill {
 public:
  DelayedKill(pid_t pid, std::chrono::milliseconds after) {
    m_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    m_thread = std::thread([this, after] {
      std::unique_lock<std::mutex> lock(m_mutex);
      if (m_cancel.wait_for(lock, after, [this] { return m_cancelled; })) return;
      if (m_fd >= 0) {
        m_fired = true;
        syscall(SYS_pidfd_send_signal, m_fd, SIGKILL, nullptr, 0);
      }
    });
  }
  ~DelayedKill() { Cancel(); }
  /// Stops the timer (no kill after this returns).
  void Cancel() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_cancelled = true;
    }
    m_cancel.notify_all();
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }
  bool fired() const { return m_fired; }
  bool armed() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  std::mutex m_mutex;
  std::condition_variable m_cancel;
  bool m_cancelled = false;
  std::atomic<bool> m_fired{false};
  std::thread m_thread;
};

}  // namespace

KillLoop::KillLoop(KillLoopOptions options) : m_options(std::move(options)), m_rng(m_options.seed) {
  m_plans = levelverify::VerifyRunner::ReadPlans(m_options.manifest);
}

bool KillLoop::ReadStore(const std::string& dataDir, Stored* out, std::string* why) {
  *out = Stored{};
  const fs::path file = fs::path(dataDir) / engine::KeyValueStore::kDefaultFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;  // the game was killed before it first wrote anything
  // The store's own reader, as the game's next start would use it; a file it cannot open is moved aside.
  engine::KeyValueStore store;
  if (!store.Open(file)) {
    *why = "the store does not open";
    return false;
  }
  for (const auto& e : fs::directory_iterator(dataDir, ec))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
      *why = "the store was found corrupt and moved aside: " + e.path().filename().string();
      return false;
    }
  const std::string text = store.GetString(game::GameManager::kDataKey);
  if (text.empty()) return true;
  engine::JsonResult<game::DataSaveModule> read = engine::JsonRead<game::DataSaveModule>(text, "killloop save");
  if (!read.Ok() || read.HasProblems()) {
    *why = "the stored save record does not read cleanly: " + (read.Ok() ? read.Problems().front() : read.Error());
    return false;
  }
  out->present = true;
  out->level = std::max(1, read.Value().level);
  for (const game::ItemSaveModule& item : read.Value().Items) out->wallet[static_cast<int>(item.name)] = item.value;
  return true;
}

KillLoopResult KillLoop::Run(std::ostream& progress) {
  KillLoopResult r;
  // The tool reads the store with the engine's reader; its log lines would only repeat what is checked here.
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bool ownDir = false;
  std::string dataDir = m_options.dataDir;
  if (dataDir.empty()) {
    std::string templ = (fs::temp_directory_path() / "killloop-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
      r.reason = "cannot make a temporary data folder";
      progress << "killloop: " << r.reason << '\n';
      return r;
    }
    dataDir = templ;
    ownDir = true;
  }
  const std::string saveDir = (fs::path(dataDir) / "save").string();
  fs::create_directories(saveDir);
  levelverify::GameSessionOptions so;
  so.binary = m_options.binary;
  so.dataDir = saveDir;
  so.resources = m_options.resources;
  // The pictures painted by the first start are kept for the next ones (a kill can land while they are written).
  so.artCache = (fs::path(dataDir) / "art").string();
  fs::create_directories(so.artCache);
  so.logFile = m_options.logFile.empty() ? (fs::path(dataDir) / "game.log").string() : m_options.logFile;
  if (!m_options.logFile.empty()) std::ofstream(m_options.logFile, std::ios::trunc);
  progress << "killloop: seed " << m_options.seed << ", " << m_options.rounds << " rounds, kills within "
           << m_options.maxKillMs << " ms, save folder " << saveDir << ", log " << so.logFile << '\n'
           << std::flush;

  // The least the store may hold: what it held before, raised by every win the game reported.
  int confirmedLevel = 1;
  std::map<int, int> confirmedWallet;
  auto fail = [&](int round, const std::string& why) {
    r.reason = "round " + std::to_string(round) + ": " + why;
    progress << "killloop: FAILED: seed " << m_options.seed << ", " << r.reason << "\n  save folder " << saveDir
             << "\n  last lines of the game's log (" << so.logFile << "):\n"
             << TailOf(so.logFile, 25);
    return r;
  };

  {
    // One clean start at the first level played (saved as the player's level; level 1 waits on its tutorial hand)
    // paints the pictures into the cache; otherwise kills that come sooner than a first
    // start's painting would leave every round painting again and none ever reaching a stage.
    levelverify::GameSessionOptions first = so;
    first.answerTimeoutMs = 600000;  // painting every picture in a debug or sanitizer build takes a while
    levelverify::GameSession warm(first);
    std::string error;
    if (!warm.Start(&error)) return fail(0, "cannot start the game: " + error);
    engine::Json a = warm.Send({{"cmd", "play"}, {"level", m_options.startLevel}}, &error);
    if (a.is_null()) return fail(0, "the first start did not answer: " + error + " (" + warm.lastExit() + ")");
    warm.Stop();
    if (warm.lastExit() != "exit 0") return fail(0, "the first start did not quit cleanly: " + warm.lastExit());
  }

  for (int round = 0; round < m_options.rounds; ++round) {
    r.rounds = round + 1;
    Stored stored;
    std::string why;
    if (!ReadStore(saveDir, &stored, &why)) return fail(round, why);
    if (round > 0 && confirmedLevel > 1 && !stored.present) return fail(round, "the save record is gone");
    if (stored.present) {
      if (stored.level < confirmedLevel)
        return fail(round, "the stored level went back from " + std::to_string(confirmedLevel) + " to " +
                               std::to_string(stored.level));
      for (const auto& [item, value] : confirmedWallet) {
        auto it = stored.wallet.find(item);
        const int now = it == stored.wallet.end() ? 0 : it->second;
        if (now < value)
          return fail(round, "wallet item " + std::to_string(item) + " went back from " + std::to_string(value) +
                                 " to " + std::to_string(now));
      }
      confirmedLevel = stored.level;
      confirmedWallet = stored.wallet;
    }

    const int killAfter = m_options.maxKillMs == 0
                              ? 0
                              : static_cast<int>(m_rng() % static_cast<uint64_t>(m_options.maxKillMs + 1));
    levelverify::GameSession session(so);
    std::string error;
    if (!session.Start(&error)) return fail(round, "cannot start the game: " + error);
    DelayedKill killer(session.pid(), std::chrono::milliseconds(killAfter));
    if (!killer.armed()) return fail(round, "cannot watch the game process (pidfd_open failed)");
    levelverify::VerifyLimits limits;
    levelverify::StageVerifier verifier(session, limits);
    // Play on from the stored level until the kill comes: easy stage, difficult stage, next level.
    int level = std::max(1, confirmedLevel);
    std::string ended;
    while (!killer.fired() && level <= kLastShippedLevel) {
      bool wonLevel = false;
      for (int stage = 0; stage < 2 && ended.empty(); ++stage) {
        levelverify::StageJob job;
        job.level = level;
        job.stage = stage;
        job.path = StagePath(m_options.resources, level, stage);
        if (auto it = m_plans.find({level, stage}); it != m_plans.end()) job.plan = it->second;
        levelverify::StageResult res = verifier.Run(job);
        if (killer.fired()) {
          ended = "killed";
          break;
        }
        if (!res.passed) {
          // Not a fault of the store: the planner can be beaten by what a saved game shows over the board. The
          // next level is opened instead (the game saves it as the player's level), so the rounds keep going.
          ++r.stagesNotWon;
          if (r.notWon.size() < 5)
            r.notWon.push_back("level " + std::to_string(level) + (stage ? " difficult" : " easy") + ": " + res.reason);
          break;
        }
        ++r.stagesWon;
        // The difficult stage won: the game moved on to the next level and said so; that level is now owed.
        if (stage == 1) confirmedLevel = std::max(confirmedLevel, level + 1);
        if (stage == 1) wonLevel = true;
      }
      if (!ended.empty()) break;
      ++level;
      if (!wonLevel) {
        engine::Json a = session.Send({{"cmd", "play"}, {"level", level}}, &error);
        if (a.is_null()) {
          ended = killer.fired() ? "killed" : "the game did not answer: " + error;
          break;
        }
      }
    }
    if (!killer.fired()) {
      // A stage that was not won while the game still ran is a failure of its own (the kill did not cause it).
      if (!ended.empty()) {
        killer.Cancel();
        if (!killer.fired()) return fail(round, ended + " (" + (session.running() ? "game running" : session.lastExit()) + ")");
      }
      // Every shipped level won before the kill: idle frames until it comes.
      while (!killer.fired() && session.running()) {
        engine::Json a = session.Send({{"cmd", "step"}, {"frames", 1}}, &error);
        if (a.is_null()) break;
      }
    }
    killer.Cancel();
    const bool killedByUs = killer.fired();
    session.Stop();
    if (!killedByUs) return fail(round, "the game ended by itself: " + session.lastExit() + " (" + ended + ")");
    if (session.lastExit() != "signal 9")
      return fail(round, "the game ended with " + session.lastExit() + " before the kill");
    if (ended == "killed") ++r.killsMidCommand;
    if (m_options.progressEvery > 0 && (round + 1) % m_options.progressEvery == 0)
      progress << "killloop: " << (round + 1) << " rounds, level " << confirmedLevel << ", " << r.stagesWon
               << " stages won\n"
               << std::flush;
  }
  Stored last;
  std::string why;
  if (!ReadStore(saveDir, &last, &why)) return fail(m_options.rounds, why);
  if (last.present && last.level < confirmedLevel)
    return fail(m_options.rounds, "the stored level went back from " + std::to_string(confirmedLevel) + " to " +
                                      std::to_string(last.level));
  r.finalLevel = last.present ? last.level : 0;
  r.passed = true;
  progress << "killloop: seed " << m_options.seed << ": " << r.rounds << " rounds clean, " << r.stagesWon
           << " stages won, " << r.stagesNotWon << " not won (skipped), " << r.killsMidCommand
           << " kills during play, stored level " << r.finalLevel << '\n';
  for (const std::string& n : r.notWon) progress << "  not won: " << n << '\n';
  if (ownDir) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  return r;
}

}  // namespace killloop
