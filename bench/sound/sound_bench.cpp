// Synthesis time of the game's clips. Goal: every clip together under 300 ms on one core, so the effects made at
// start-up and each music loop made on first play never hold up a frame for long.

#include <benchmark/benchmark.h>

#include "game/sound/sound_bank.h"

namespace {

using game::AudioClipType;
using game::SoundBank;

void BM_AllEffects(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < SoundBank::kClipCount; ++i)
      if (!SoundBank::IsMusic(static_cast<AudioClipType>(i)))
        benchmark::DoNotOptimize(SoundBank::Synthesize(static_cast<AudioClipType>(i)));
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
  const auto type = static_cast<AudioClipType>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(SoundBank::Synthesize(type));
}
BENCHMARK(BM_MusicLoop)
    ->Arg(static_cast<int>(AudioClipType::SFX_BGM5))
    ->Arg(static_cast<int>(AudioClipType::SFX_BGM_RANKING))
    ->Unit(benchmark::kMillisecond);

void BM_ChallengeLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SoundBank::SynthesizeChallengeMusic());
}
BENCHMARK(BM_ChallengeLoop)->Unit(benchmark::kMillisecond);

void BM_EveryClip(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < SoundBank::kClipCount; ++i)
      benchmark::DoNotOptimize(SoundBank::Synthesize(static_cast<AudioClipType>(i)));
    benchmark::DoNotOptimize(SoundBank::SynthesizeChallengeMusic());
  }
}
BENCHMARK(BM_EveryClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
