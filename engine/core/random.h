#pragma once
// Random: the one seeded random source of the game (--seed); same seed, same sequence on every machine.

#include <cstdint>

namespace engine {

class Random {
 public:
  /// Reseeds the shared source.
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1).
  static float Value();
  static uint64_t NextU64();

  /// An independent generator with its own state (for tools and subsystems that must not disturb the shared one).
  class Stream {
   public:
    explicit Stream(uint64_t seed = 0) { Reseed(seed); }
    void Reseed(uint64_t seed);
    uint64_t NextU64();
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();

   private:
    uint64_t m_s[4];
  };

 private:
  static Stream& Shared();
};

}  // namespace engine
