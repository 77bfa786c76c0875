// Frame overhead of the main loop on the virtual clock: one frame with N idle components.
//
// "Idle" comes in two kinds: a component that overrides Update with an empty body (it is on the update list and
// is called every frame) and one without Update (it is never called). The routine, tween and resource systems are
// linked, so their per-frame hooks are part of the measured frame, as in the game.

#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"

namespace {

class IdleUpdate : public engine::Component {
 public:
  void Update() override {}
};

class NoUpdate : public engine::Component {};

void FreshEngine() {
  engine::Time::SetClockMode(engine::ClockMode::Virtual);
  engine::World::Instance().Clear();
  engine::SceneManager::ResetPending();
  engine::MainThreadQueue::Clear();
  engine::Routines::Clear();
  engine::Tweens::Clear();
  engine::Resources::ResetPending();
  engine::Loop::ResetClock();
}

template <class C>
void BM_Frame(benchmark::State& state) {
  FreshEngine();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("idle")->AddComponent<C>();
  engine::Loop::RunFrame();  // Awake, OnEnable and Start are behind us
  for (auto _ : state) engine::Loop::RunFrame();
  state.counters["components"] = n;
  // Seconds per component per frame (printed with an SI prefix, e.g. 2.1n).
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  FreshEngine();
}

void BM_FrameEmptyWorld(benchmark::State& state) {
  FreshEngine();
  engine::Loop::RunFrame();
  for (auto _ : state) engine::Loop::RunFrame();
}

}  // namespace

BENCHMARK(BM_FrameEmptyWorld);
BENCHMARK_TEMPLATE(BM_Frame, IdleUpdate)->Arg(1000)->Arg(10000);
BENCHMARK_TEMPLATE(BM_Frame, NoUpdate)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
