#pragma once
// InputMutator: a small seeded mutator for the replay driver (bit and byte changes, inserted and removed runs,
// splices of two inputs, and tokens of the formats under test), so the fuzz targets can be exercised by the normal
// compiler without libFuzzer. Same seed, same inputs.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class InputMutator {
 public:
  explicit InputMutator(uint64_t seed) : m_rng(seed) {}

  /// A mutation of `input`; `other` is a second corpus entry for splices. At most `maxSize` bytes.
  std::string Mutate(const std::string& input, const std::string& other, size_t maxSize);

  /// Tokens the mutator inserts: the separators and keys of the level, challenge, save and configuration texts,
  /// and numbers at the edges of what the readers accept.
  static const std::vector<std::string>& Tokens();

 private:
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(m_rng() % n); }
  void MutateOnce(std::string& s, const std::string& other);

  std::mt19937_64 m_rng;
};

}  // namespace fuzz
