/*
 * Produces repeatable random numbers: a seed is spread over a stream's four state words, and each
 * draw advances that state. The static functions share one stream, so the same seed gives the same
 * results only if the draws also come in the same order.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
uint64_t g_seed = 0x5eed;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// xoshiro256** with our own range mapping, so results do not depend on the standard library's distributions.
void Random::Stream::Reseed(uint64_t seed) {
  uint64_t x = seed;
  // Successive SplitMix outputs differ, so the state cannot become all zeros, from which the
  // generator would never move.
  for (auto& s : m_s) s = SplitMix(x);
}

uint64_t Random::Stream::NextU64() {
  uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
  uint64_t t = m_s[1] << 17;
  m_s[2] ^= m_s[0];
  m_s[3] ^= m_s[1];
  m_s[1] ^= m_s[2];
  m_s[0] ^= m_s[3];
  m_s[2] ^= t;
  m_s[3] = Rotl(m_s[3], 45);
  return result;
}

int Random::Stream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the distance between two ints can exceed the int range.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the distribution exact.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // The limit is a multiple of span, so each remainder is equally likely. For a span of 3 only
  // UINT64_MAX itself is drawn again.
  do r = NextU64(); while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

// The top 24 bits fit a float exactly, and dividing by 2^24 keeps the result below 1.
float Random::Stream::Value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(1ull << 24); }

float Random::Stream::Range(float minInclusive, float maxInclusive) {
  // Dividing by 2^24 - 1 instead lets t reach 1, so the maximum can occur.
  float t = static_cast<float>(NextU64() >> 40) / static_cast<float>((1ull << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

Random::Stream& Random::Shared() {
  static Stream s(g_seed);
  return s;
}

void Random::Seed(uint64_t seed) {
  g_seed = seed;
  Shared().Reseed(seed);
}
uint64_t Random::CurrentSeed() { return g_seed; }
int Random::Range(int a, int b) { return Shared().Range(a, b); }
float Random::Range(float a, float b) { return Shared().Range(a, b); }
float Random::Value() { return Shared().Value(); }
uint64_t Random::NextU64() { return Shared().NextU64(); }

}  // namespace engine
