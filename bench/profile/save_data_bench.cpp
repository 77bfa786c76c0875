// SaveData of a full save record: serialise the whole record and write it durably (one committed, fsync'ed
// transaction holding "Data" and the previous good copy). The store lives in ./bench_profile_data (or
// $SCREWFALL_BENCH_DIR) so that it is on a real disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/profile/game_manager.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
  const char* dir = std::getenv("SCREWFALL_BENCH_DIR");
  return dir != nullptr && dir[0] != '\0' ? fs::path(dir) : fs::current_path() / "bench_profile_data";
}

class SaveFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    fs::create_directories(BenchDir());
    m_store = std::make_unique<engine::KeyValueStore>(BenchDir() / "save.sqlite3");
    game::GameManager::ResetForTests();
    game::GameManager::SetStore(m_store.get());
    game::GameManager::LoadSaveData();
  }
  void TearDown(const benchmark::State&) override {
    game::GameManager::ResetForTests();
    m_store.reset();
    fs::remove_all(BenchDir());
  }

 protected:
  std::unique_ptr<engine::KeyValueStore> m_store;
};

BENCHMARK_DEFINE_F(SaveFixture, SaveData)(benchmark::State& state) {
  if (!m_store->IsPersistent()) state.SkipWithError("store is not on disk");
  int level = 1;
  for (auto _ : state) {
    game::GameManager::dataSave().level = ++level;  // a real change every time, as after a won level
    game::GameManager::SaveData();
  }
  state.counters["bytes"] = static_cast<double>(m_store->GetString(game::GameManager::kDataKey).size());
}
BENCHMARK_REGISTER_F(SaveFixture, SaveData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
