// The service layer on the main thread:
// - LogEvent: queueing one level event to the event-log service (the worker thread stores it meanwhile); the
//   counters give the median and 99th percentile of single calls.
// - Config apply: a fetched configuration taken in (table, store write, general configuration parsed, listeners
//   told); the counter gives the longest frame from the service object's first frame until the values are taken
//   (with the file source the dependency answer, the fetch and the apply all run in one frame).
// Files go to ./bench_services_data (or $SCREWFALL_BENCH_DIR) so the store and the log are on a real disk.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/storage/key_value_store.h"
#include "game/services/file_remote_config_service.h"
#include "game/services/local_analytics_service.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"
#include "game/services/lum_remote_config.h"
#include "game/services/remote_config_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path BenchDir() {
  const char* dir = std::getenv("SCREWFALL_BENCH_DIR");
  return dir != nullptr && dir[0] != '\0' ? fs::path(dir) : fs::current_path() / "bench_services_data";
}

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

void BM_LogEvent(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  fs::remove_all(BenchDir());
  fs::create_directories(BenchDir());
  game::ServiceSettings settings;
  auto service = std::make_shared<game::LocalAnalyticsService>(BenchDir(), settings);
  game::LumAnalytics::SetService(service);
  game::LumAnalytics::firebaseInitialized = true;
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int level = 1;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game::LumAnalytics::LogEventLevelEnd(level, "", true, "");
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    level = level % 1000 + 1;
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  service->Flush(60);
  game::LumAnalytics::SetService(nullptr);
  game::LumAnalytics::firebaseInitialized = false;
  service.reset();
  fs::remove_all(BenchDir());
}
BENCHMARK(BM_LogEvent)->Iterations(20000);

void BM_ConfigApply(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Resources::SetRoot(SCREWFALL_SOURCE_RESOURCES);
  engine::Time::SetClockMode(engine::ClockMode::Virtual);
  fs::remove_all(BenchDir());
  fs::create_directories(BenchDir());
  const fs::path answer = BenchDir() / "answer.json";
  {
    std::ofstream out(answer);
    out << R"({"general_config":)" << *engine::Resources::LoadText("RemoteConfig\\general_config")
        << R"(,"ads_config":)" << *engine::Resources::LoadText("RemoteConfig\\ads_config")
        << R"(,"ads_network_config":{"ads_networks":["admob"]},"adjust_events_config":{}})";
  }
  engine::KeyValueStore store(BenchDir() / "prefs.sqlite3");
  game::LumRemoteConfig::SetStore(&store);
  double worstFrameMs = 0;
  for (auto _ : state) {
    engine::World::Instance().Clear();
    game::LumRemoteConfig::OnFetchComplete().Clear();
    game::LumRemoteConfig::fetchComplete = false;
    bool done = false;
    game::ServiceSettings settings;
    settings.remote_config_file = answer.string();
    game::LumGame::SetSettingsForTests(settings);
    engine::GameObject* object = engine::GameObject::Create("LumGame");
    auto* bootstrap = object->AddComponent<game::LumGame>();
    auto* remote = object->AddComponent<game::LumRemoteConfig>();
    object->AddComponent<game::RemoteConfigManager>();
    bootstrap->units = {remote};
    game::LumRemoteConfig::OnFetchComplete().Subscribe([&](bool) { done = true; });
    for (int frame = 0; frame < 20 && !done; ++frame) {
      const auto t0 = Clock::now();
      engine::Loop::RunFrame();
      worstFrameMs = std::max(worstFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (!done) state.SkipWithError("the fetch result was not handled");
  }
  state.counters["worst_frame_ms"] = worstFrameMs;
  engine::World::Instance().Clear();
  game::LumRemoteConfig::SetStore(nullptr);
  game::LumGame::ResetSettingsForTests();
  fs::remove_all(BenchDir());
}
BENCHMARK(BM_ConfigApply)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
