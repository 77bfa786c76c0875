/*
 * Fills the numbered places of a text in one pass from left to right. Plain characters and doubled
 * braces are copied to the output; a single "{" starts a place, read as index, optional width and
 * optional format, and then replaced by its argument. Any syntax error or missing argument gives
 * up the whole result, so callers never get a half-filled text.
 */
#include "game/services/composite_format.h"

#include <cstdlib>

namespace game {
namespace {

// Characters of a UTF-8 text (continuation bytes are not counted), for padding.
size_t CharacterCount(std::string_view text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so "é", two bytes long, counts as one.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> CompositeFormat::Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  const size_t n = pattern.size();
  auto skipSpaces = [&] {
    while (i < n && pattern[i] == ' ') ++i;
  };
  while (i < n) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      // A closing brace that belongs to a place is consumed further down, so a single one met here
      // is stray.
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;  // past '{'
    skipSpaces();
    if (i >= n || !IsDigit(pattern[i])) return std::nullopt;
    size_t index = 0;
    while (i < n && IsDigit(pattern[i])) {
      index = index * 10 + static_cast<size_t>(pattern[i] - '0');
      // Checked after each digit, so a long run of digits is refused before the index can
      // overflow.
      if (index > 1000000) return std::nullopt;
      ++i;
    }
    skipSpaces();
    long width = 0;
    if (i < n && pattern[i] == ',') {
      ++i;
      skipSpaces();
      bool negative = false;
      if (i < n && pattern[i] == '-') {
        negative = true;
        ++i;
      }
      if (i >= n || !IsDigit(pattern[i])) return std::nullopt;
      while (i < n && IsDigit(pattern[i])) {
        width = width * 10 + (pattern[i] - '0');
        // Limits the padding one place can ask for, and stops the number before it overflows.
        if (width > 100000) return std::nullopt;
        ++i;
      }
      if (negative) width = -width;
      skipSpaces();
    }
    if (i < n && pattern[i] == ':') {
      // The format text runs to the closing brace; "}}" inside it is an escaped brace.
      ++i;
      while (i < n) {
        if (pattern[i] == '}') {
          if (i + 1 < n && pattern[i + 1] == '}') {
            i += 2;
            continue;
          }
          break;
        }
        if (pattern[i] == '{') {
          if (i + 1 < n && pattern[i + 1] == '{') {
            i += 2;
            continue;
          }
          return std::nullopt;
        }
        ++i;
      }
    }
    // Also catches a place that was never closed. "{0:a}}" ends here too: its "}}" is read as an
    // escaped brace inside the format, so no closing brace remains.
    if (i >= n || pattern[i] != '}') return std::nullopt;
    ++i;  // past '}'
    if (index >= args.size()) return std::nullopt;
    const std::string& arg = args[index];
    const size_t chars = CharacterCount(arg);
    // An argument longer than the width is kept whole with no padding. "abc" in "{0,6}" gets three
    // spaces before it, in "{0,-6}" three after it.
    const size_t pad = static_cast<size_t>(std::labs(width)) > chars ? static_cast<size_t>(std::labs(width)) - chars : 0;
    if (width > 0) out.append(pad, ' ');
    out += arg;
    if (width < 0) out.append(pad, ' ');
  }
  return out;
}

}  // namespace game
