// The game as the player meets it: the cold start to the first rendered frame of level 1, headless (the loading
// scene skipped: the game scene is built at once), and the frame time of the largest shipped stage (logic, physics
// and drawing), once headless into the offscreen surface (SDL's software rasterizer, as screenshots are made) and
// once through a window's renderer (SDL's offscreen video driver: OpenGL through Mesa where EGL is there, else the
// software backend; the label names it).
//
// A cold start can happen once per process, so each iteration forks a child that starts from nothing (no SDL, no
// art, no sounds, an empty save folder) and reports back through a pipe when its first frame of level 1 is drawn.
// The parent does nothing engine-related before the forks: the cold-start benchmark is registered first.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/resources.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_input.h"
#include "game/features/timer.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/resource_text.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/scenes/save_level_link.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(SCREWFALL_SOURCE_RESOURCES).parent_path();

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Entries of a level text ("kind:name~~{...}||" each).
int EntryCount(const std::string& text) {
  int n = 0;
  for (size_t p = text.find("||"); p != std::string::npos; p = text.find("||", p + 2)) ++n;
  return n;
}

struct Stage {
  fs::path path;
  std::string text;
};

/// The shipped stage with the most entries (easy and difficult files alike); the first in path order on a tie.
std::optional<Stage> LargestShipped() {
  std::vector<fs::path> files;
  for (const char* dir : {"resources/Wexo/Level/Easy", "resources/Wexo/Level/Difficult"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kRoot / dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::optional<Stage> best;
  for (const fs::path& f : files) {
    std::optional<std::string> text = ReadFile(f);
    if (text && (!best || EntryCount(*text) > EntryCount(best->text))) best = Stage{f, *text};
  }
  return best;
}

/// Level 1 of the benchmarks: the end-to-end tests' level, the same on every machine whatever levels ship.
void ServeLevelOne(const std::string& easy, const std::string& difficult) {
  std::map<std::string, std::string, std::less<>> served;
  served[game::JsonReadLevelConfig::EasyPath(1)] = easy;
  served[game::JsonReadLevelConfig::DifficultPath(1)] = difficult;
  game::ResourceText::SetLoader([served](std::string_view p) -> std::optional<std::string> {
    if (auto it = served.find(p); it != served.end()) return it->second;
    return engine::Resources::LoadText(p);
  });
}

/// The boards of the stage are placed and active.
int BoardsOnScreen() {
  game::ControllerWexo* cw = game::ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel) return 0;
  int n = 0;
  for (auto* b : cw->rootlevel->listboard) n += b->gameObject()->activeInHierarchy();
  return n;
}

/// Starts the game as main does, headless with every frame drawn, straight into the game scene at level 1.
bool StartGame(const fs::path& dataDir) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SCREWFALL_BENCH_LOG=1 shows the game's log as a normal run would.
  engine::Log::SetMinimumLevel(std::getenv("SCREWFALL_BENCH_LOG") ? engine::LogLevel::Info : engine::LogLevel::Error);
  engine::KeyValueStore::SetDataDir(dataDir.string());
  engine::Random::Seed(0x5eed);
  engine::Time::SetClockMode(engine::ClockMode::Virtual);
  engine::Loop::SetTargetFrameRate(60);
  game::SaveLevelLink::requestedLevel = 1;
  engine::WindowSettings window;
  window.headless = true;
  window.drawHeadlessFrames = true;
  if (!engine::Renderer::Open(window)) return false;
  engine::ui::UiInput::Install();
  engine::SceneManager::LoadSceneNow("scn_game");
  return engine::SceneManager::activeSceneName() == "scn_game";
}

struct ColdStartReport {
  int32_t frames = -1;  ///< frames run before the first one that shows level 1; < 0 on failure
};

[[noreturn]] void ColdStartChild(int fd, const fs::path& dataDir, const std::string& easy, const std::string& hard) {
  ColdStartReport report;
  ServeLevelOne(easy, hard);
  if (StartGame(dataDir)) {
    for (int32_t i = 0; i < 600; ++i) {
      // A frame shows the level when its boards were in place before it was drawn.
      bool placed = BoardsOnScreen() > 0;
      int64_t drawn = engine::Renderer::framesDrawn();
      engine::Loop::RunFrame();
      if (placed && engine::Renderer::framesDrawn() > drawn) {
        report.frames = i + 1;
        break;
      }
    }
  }
  ssize_t written = write(fd, &report, sizeof report);
  _exit(written == static_cast<ssize_t>(sizeof report) && report.frames > 0 ? 0 : 1);
}

void BM_ColdStartToFirstFrameOfLevel1(benchmark::State& state) {
  std::optional<std::string> easy = ReadFile(kRoot / "tests/e2e/fixtures/one_move_easy.txt");
  std::optional<std::string> hard = ReadFile(kRoot / "tests/e2e/fixtures/two_moves_hard.txt");
  if (!easy || !hard) {
    state.SkipWithError("the end-to-end fixture levels are missing");
    return;
  }
  int32_t frames = 0;
  for (auto _ : state) {
    fs::path dataDir = fs::temp_directory_path() / ("screwfall_bench_cold_" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    auto t0 = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      ColdStartChild(fds[1], dataDir, *easy, *hard);
    }
    close(fds[1]);
    ColdStartReport report;
    ssize_t got = child > 0 ? read(fds[0], &report, sizeof report) : -1;
    auto t1 = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    fs::remove_all(dataDir);
    if (got != static_cast<ssize_t>(sizeof report) || report.frames <= 0) {
      state.SkipWithError("the child never drew a frame of level 1");
      return;
    }
    frames = report.frames;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToFirstFrameOfLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

/// One game for the frame-time benchmarks of this process, started on first use.
bool GameRunning() {
  static const bool running = [] {
    fs::path dataDir = fs::temp_directory_path() / ("screwfall_bench_frame_" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    std::atexit([] {
      fs::remove_all(fs::temp_directory_path() / ("screwfall_bench_frame_" + std::to_string(getpid())));
    });
    if (!StartGame(dataDir)) return false;
    // The scene's first frame starts the level flow (the board kinds are set up there); a stage loaded before it
    // would find no pools.
    engine::Loop::RunFrame();
    return true;
  }();
  return running;
}

/// Draws the running game from now on headless (offscreen surface) or through a window's renderer. The window is
/// offscreen, of the logical size exactly, without vsync, so a frame costs what its work costs.
bool UseRenderer(bool windowed) {
  if (engine::Renderer::isOpen() && engine::Renderer::headless() != windowed) return true;
  engine::Renderer::Close();
  engine::WindowSettings window;
  window.headless = !windowed;
  window.drawHeadlessFrames = true;
  window.vsync = false;
  window.fitDisplay = false;
  window.highDpi = false;
  if (windowed) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  bool open = engine::Renderer::Open(window);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return open;
}

void FrameOfLargestShippedStage(benchmark::State& state, bool windowed) {
  std::optional<Stage> stage = LargestShipped();
  if (!stage) {
    state.SkipWithError("no shipped stages found");
    return;
  }
  ServeLevelOne(stage->text, stage->text);
  if (!GameRunning()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  if (!UseRenderer(windowed)) {
    state.SkipWithError("no renderer for this run");
    UseRenderer(!windowed);
    return;
  }
  game::LevelController* flow = game::LevelController::get_Instance();
  if (!flow) {
    state.SkipWithError("the game scene has no level flow");
    return;
  }
  flow->LevelDifficule = 0;
  flow->LoadLevel();
  engine::Loop::Advance(1.0);  // placed, pinned, swinging
  // The countdown would end the stage after its time limit; the frames measured are frames of play.
  if (game::Timer* timer = game::Timer::instance()) timer->Pause();
  // The stage must stand whole: a stage that stopped reading at a bad entry would time a smaller scene.
  int boards = 0;
  for (size_t p = stage->text.find("board:"); p != std::string::npos; p = stage->text.find("board:", p + 6)) ++boards;
  if (BoardsOnScreen() != boards) {
    state.SkipWithError("the stage was not built whole");
    return;
  }
  // The drawing phase on its own clock, to split the frame into logic and physics versus drawing.
  using Clock = std::chrono::steady_clock;
  Clock::time_point renderStart;
  double renderSeconds = 0;
  engine::Loop::HookId before = engine::Loop::AddHook(engine::FramePhase::Render, INT_MIN, [&] { renderStart = Clock::now(); });
  engine::Loop::HookId after = engine::Loop::AddHook(engine::FramePhase::Render, INT_MAX, [&] {
    renderSeconds += std::chrono::duration<double>(Clock::now() - renderStart).count();
  });
  int64_t drawn = engine::Renderer::framesDrawn();
  const uint64_t uploads = engine::TextureCache::uploads();
  int64_t frames = 0;
  for (auto _ : state) {
    // A window skips frames that show nothing new; the frames timed here are frames that show a change, as
    // while boards swing and fall.
    if (windowed) engine::Renderer::Invalidate();
    engine::Loop::RunFrame();
    ++frames;
  }
  engine::Loop::RemoveHook(before);
  engine::Loop::RemoveHook(after);
  if (frames > 0) {
    state.counters["render_us"] = renderSeconds * 1e6 / static_cast<double>(frames);
    // Pictures sent to the renderer per frame: repainted ones only (text that changed, dissolving boards).
    state.counters["uploads"] = static_cast<double>(engine::TextureCache::uploads() - uploads) / frames;
  }
  if (engine::Renderer::framesDrawn() - drawn != frames) state.SkipWithError("a frame went undrawn");
  state.counters["boards"] = BoardsOnScreen();
  state.counters["entries"] = EntryCount(stage->text);
  state.counters["drawables"] = engine::Renderer::lastDrawCount();
  state.SetLabel(fs::relative(stage->path, kRoot).string() + " " + engine::Renderer::backendName());
}

void BM_FrameOfLargestShippedStage(benchmark::State& state) { FrameOfLargestShippedStage(state, false); }
/// Least of the repetitions (--benchmark_repetitions=N): on a loaded machine the quietest run is the frame's cost.
double Least(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_FrameOfLargestShippedStage)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);

void BM_FrameOfLargestShippedStageWindowed(benchmark::State& state) { FrameOfLargestShippedStage(state, true); }
BENCHMARK(BM_FrameOfLargestShippedStageWindowed)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);

}  // namespace

BENCHMARK_MAIN();
