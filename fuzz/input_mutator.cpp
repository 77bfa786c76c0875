/*
 * Each call copies one corpus input, applies one to five random edits to the copy and cuts the
 * result to the size limit. Every choice is a draw from the one generator, so a seed reproduces an
 * input only when all earlier calls ran in the same order with the same arguments. Adding,
 * removing or reordering a draw, or changing the length of a token table, therefore changes what
 * existing seeds produce.
 */
#include "fuzz/input_mutator.h"

#include <algorithm>

namespace fuzz {

const std::vector<std::string>& InputMutator::Tokens() {
  // The doubled backslashes put the six-character JSON escape into the text, not a NUL byte or a
  // raw surrogate.
  static const std::vector<std::string> tokens = {
      "||", "~~", "%%", "board:", "slot:", "savable:", "spr:", "spr:boom", "{", "}", "[", "]", "\"", ":", ",",
      "null", "true", "false", "0", "-1", "1e308", "-1e308", "1e-320", "2147483647", "-2147483648",
      "4294967296", "9223372036854775807", "99999999999", "0.0001", "\"57\"", "[]", "{}", "\\u0000", "\\ud800",
      "\"x\"", "\"level\"", "\"Items\"", "\"currentDailyDay\"", "\"layer\"", "\"scale\"", "\"rotation\"",
      "\"swap_config\"", "\"time_config\"", "\"hide_levels\"", "\"hard_config\"", "\"gravity\"", "\"levelConfig\"",
      "\"position\"", "\"time\"", "\"colors\"", "\"value\"", "\"name\"", "Move", "Timer", "NaN", "Infinity",
  };
  return tokens;
}

std::string InputMutator::Mutate(const std::string& input, const std::string& other, size_t maxSize) {
  std::string s = input;
  // A few stacked changes, as libFuzzer does: one change alone rarely leaves a parser's happy path.
  const size_t rounds = 1 + Below(5);
  for (size_t i = 0; i < rounds; ++i) MutateOnce(s, other);
  // Cutting waits until all rounds are done, so the text may outgrow the limit in between, and the
  // cut can fall inside a token.
  if (s.size() > maxSize) s.resize(maxSize);
  return s;
}

void InputMutator::MutateOnce(std::string& s, const std::string& other) {
  switch (Below(9)) {
    case 0:  // flip a bit
      if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
      break;
    case 1:  // set a byte to anything
      if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
      break;
    case 2: {  // remove a run
      if (s.empty()) break;
      const size_t at = Below(s.size());
      // The run is 1 to 64 bytes and stops at the end: with 10 bytes and at = 7, it removes 1 to
      // 3.
      s.erase(at, 1 + Below(std::min<size_t>(64, s.size() - at)));
      break;
    }
    case 3: {  // duplicate a run
      if (s.empty()) break;
      const size_t at = Below(s.size());
      const size_t n = 1 + Below(std::min<size_t>(256, s.size() - at));
      s.insert(Below(s.size() + 1), s.substr(at, n));
      break;
    }
    case 4:
    case 5: {  // insert a token of the formats
      const std::string& t = Tokens()[Below(Tokens().size())];
      s.insert(Below(s.size() + 1), t);
      break;
    }
    case 6: {  // replace a number with an edge value
      // The search starts anywhere, so it can land inside a number: from index 2 of "2048" only
      // "48" is replaced. A minus before the first digit stays, and with no digit ahead nothing
      // changes.
      const size_t start = Below(s.size() + 1);
      size_t a = start;
      while (a < s.size() && !(s[a] >= '0' && s[a] <= '9')) ++a;
      size_t b = a;
      while (b < s.size() && ((s[b] >= '0' && s[b] <= '9') || s[b] == '.' || s[b] == 'e' || s[b] == '-')) ++b;
      static const std::vector<std::string> edges = {"0",          "-1",         "1e308",       "-1e308",
                                                     "1e-320",     "2147483647", "-2147483648", "4294967296",
                                                     "99999999999", "0.0001",    "9223372036854775807"};
      const std::string& t = edges[Below(edges.size())];
      if (a < s.size()) s.replace(a, b - a, t);
      break;
    }
    case 7: {  // splice with another input
      if (other.empty()) break;
      const size_t keep = Below(s.size() + 1);
      const size_t from = Below(other.size());
      // Both lengths may be zero, so the result can be just a head of s, just a piece of other, or
      // empty.
      s = s.substr(0, keep) + other.substr(from, Below(other.size() - from + 1));
      break;
    }
    default: {  // swap two bytes
      if (s.size() < 2) break;
      std::swap(s[Below(s.size())], s[Below(s.size())]);
      break;
    }
  }
}

}  // namespace fuzz
