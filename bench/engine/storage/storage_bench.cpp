// Durable write latency of the key-value store: a save record's worth of JSON text, and an integer.
// The file lives in ./bench_storage_data (or $SCREWFALL_BENCH_DIR) so that it is on a real disk;
// every write is a committed, fsync'ed transaction.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
  const char* dir = std::getenv("SCREWFALL_BENCH_DIR");
  return dir != nullptr && dir[0] != '\0' ? fs::path(dir) : fs::current_path() / "bench_storage_data";
}

// About 4 KB of JSON shaped like the save record: many small numeric and bool members.
std::string SaveLikeText(int variant) {
  std::string text = "{\"currentLanguage\":1,\"Items\":[";
  for (int i = 0; i < 13; ++i) {
    text += std::string(i ? "," : "") + "{\"name\":" + std::to_string(i) + ",\"value\":" +
            std::to_string(i * 37 + variant) + ",\"unlocked\":[]}";
  }
  text += "]";
  for (int i = 0; text.size() < 4080; ++i) {
    text += ",\"field" + std::to_string(i) + "\":" + (i % 3 == 0 ? std::string("false") : std::to_string(i + variant));
  }
  text += "}";
  return text;
}

class StoreFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    fs::create_directories(BenchDir());
    m_store = std::make_unique<engine::KeyValueStore>(BenchDir() / "bench.sqlite3");
  }
  void TearDown(const benchmark::State&) override {
    m_store.reset();
    fs::remove_all(BenchDir());
  }

 protected:
  std::unique_ptr<engine::KeyValueStore> m_store;
};

BENCHMARK_DEFINE_F(StoreFixture, SetString4K)(benchmark::State& state) {
  if (!m_store->IsPersistent()) state.SkipWithError("store is not on disk");
  const std::string texts[2] = {SaveLikeText(0), SaveLikeText(1)};
  state.counters["bytes"] = static_cast<double>(texts[0].size());
  int i = 0;
  for (auto _ : state) {
    if (!m_store->SetString("Data", texts[i++ & 1])) state.SkipWithError("write failed");
  }
}
BENCHMARK_REGISTER_F(StoreFixture, SetString4K)->Unit(benchmark::kMicrosecond)->Repetitions(5);

BENCHMARK_DEFINE_F(StoreFixture, SetInt)(benchmark::State& state) {
  if (!m_store->IsPersistent()) state.SkipWithError("store is not on disk");
  int i = 0;
  for (auto _ : state) {
    if (!m_store->SetInt("OpenGameCount", ++i)) state.SkipWithError("write failed");
  }
}
BENCHMARK_REGISTER_F(StoreFixture, SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5);

BENCHMARK_DEFINE_F(StoreFixture, GetString4K)(benchmark::State& state) {
  m_store->SetString("Data", SaveLikeText(0));
  for (auto _ : state) benchmark::DoNotOptimize(m_store->GetString("Data"));
}
BENCHMARK_REGISTER_F(StoreFixture, GetString4K)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same write without a disk: what the durability costs.
void InMemorySetString4K(benchmark::State& state) {
  engine::KeyValueStore store;
  const std::string text = SaveLikeText(0);
  for (auto _ : state) store.SetString("Data", text);
}
BENCHMARK(InMemorySetString4K)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
