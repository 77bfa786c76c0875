#include "game/services/text_case.h"

#include <cstdint>

namespace game {
namespace {

// Decodes one code point at text[i]; advances i. A malformed sequence yields the single byte and ok = false.
char32_t Decode(std::string_view text, size_t& i, bool& ok) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  ok = true;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ok = false;
    ++i;
    return b0;
  }
  if (i + static_cast<size_t>(extra) >= text.size()) {
    ok = false;
    ++i;
    return b0;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ok = false;
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are not characters; keep their bytes untouched.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ok = false;
    ++i;
    return b0;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// In a block of alternating pairs, the upper letter sits at even (or odd) offsets and its lower letter follows.
bool InPairs(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Irregular pairs (upper, lower) outside the regular blocks.
struct Pair {
  char32_t upper, lower;
};
constexpr Pair kPairs[] = {
    {0x0178, 0x00FF}, {0x0049, 0x0131}, {0x0053, 0x017F}, {0x0243, 0x0180}, {0x01F6, 0x0195}, {0x023D, 0x019A},
    {0x0220, 0x019E}, {0x01F7, 0x01BF}, {0x018E, 0x01DD}, {0x03A3, 0x03C2}, {0x0386, 0x03AC}, {0x0388, 0x03AD},
    {0x0389, 0x03AE}, {0x038A, 0x03AF}, {0x038C, 0x03CC}, {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x04C0, 0x04CF},
    {0x1E60, 0x1E9B}, {0x039C, 0x00B5}, {0x01C4, 0x01C6}, {0x01C7, 0x01C9}, {0x01CA, 0x01CC}, {0x01F1, 0x01F3},
};
// Single pairs (upper, upper + 1) in Latin Extended-B that do not form a run.
constexpr char32_t kLatinBUppers[] = {0x0182, 0x0184, 0x0187, 0x018B, 0x0191, 0x0198, 0x01A0, 0x01A2, 0x01A4, 0x01A7,
                                      0x01AC, 0x01AF, 0x01B3, 0x01B5, 0x01B8, 0x01BC, 0x01F4};
// Title-case digraphs map to their upper form.
constexpr Pair kTitleDigraphs[] = {{0x01C4, 0x01C5}, {0x01C7, 0x01C8}, {0x01CA, 0x01CB}, {0x01F1, 0x01F2}};

// Runs where the upper letter is at an even code point and its lower letter at the next odd one.
constexpr Pair kEvenRuns[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x014A, 0x0177}, {0x01DE, 0x01EF}, {0x01F8, 0x021F}, {0x0222, 0x0233},
    {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};
// Runs where the upper letter is at an odd code point and its lower letter at the next even one.
constexpr Pair kOddRuns[] = {{0x0139, 0x0148}, {0x0179, 0x017E}, {0x01CD, 0x01DC}, {0x04C1, 0x04CE}};

}  // namespace

char32_t TextCase::UpperOf(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                 // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x561 && c <= 0x586) return c - 0x30;                 // Armenian
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;               // full-width Latin
  for (const Pair& r : kEvenRuns)
    if (InPairs(c, r.upper, r.lower)) return (c - r.upper) % 2 == 1 ? c - 1 : c;
  for (const Pair& r : kOddRuns)
    if (InPairs(c, r.upper, r.lower)) return (c - r.upper) % 2 == 1 ? c - 1 : c;
  for (char32_t u : kLatinBUppers)
    if (c == u + 1) return u;
  for (const Pair& p : kTitleDigraphs)
    if (c == p.lower) return p.upper;
  for (const Pair& p : kPairs)
    if (c == p.lower) return p.upper;
  return c;
}

char32_t TextCase::LowerOf(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x531 && c <= 0x556) return c + 0x30;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  if (c == 0x0130) return 'i';  // İ: dotted capital I lowers to plain i
  for (const Pair& r : kEvenRuns)
    if (InPairs(c, r.upper, r.lower)) return (c - r.upper) % 2 == 0 && c < r.lower ? c + 1 : c;
  for (const Pair& r : kOddRuns)
    if (InPairs(c, r.upper, r.lower)) return (c - r.upper) % 2 == 0 && c < r.lower ? c + 1 : c;
  for (char32_t u : kLatinBUppers)
    if (c == u) return u + 1;
  for (const Pair& p : kTitleDigraphs)
    if (c == p.lower) return p.upper + 2;  // Dž → dž
  for (const Pair& p : kPairs) {
    // Pairs whose lower letter is a variant form (ı, ſ, µ, ẛ, final ς) never lower back to it.
    if (c == p.upper && p.upper >= 0x80 && p.lower != 0x00B5 && p.lower != 0x017F && p.lower != 0x1E9B &&
        p.lower != 0x03C2)
      return p.lower;
  }
  return c;
}

namespace {
template <class F>
std::string MapAll(std::string_view text, F&& map) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    bool ok = true;
    const char32_t cp = Decode(text, i, ok);
    if (!ok) {
      out.append(text.substr(start, i - start));
      continue;
    }
    Encode(map(cp), out);
  }
  return out;
}

bool IsWordBreak(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '-' || c == '/' || c == '(' || c == '"' ||
         c == 0x00A0 || c == 0x3000;
}
}  // namespace

std::string TextCase::ToUpper(std::string_view text) { return MapAll(text, [](char32_t c) { return UpperOf(c); }); }

std::string TextCase::ToLower(std::string_view text) { return MapAll(text, [](char32_t c) { return LowerOf(c); }); }

std::string TextCase::UpperFirstChar(std::string_view text) {
  if (text.empty()) return std::string();
  size_t i = 0;
  bool ok = true;
  const char32_t first = Decode(text, i, ok);
  std::string out;
  out.reserve(text.size());
  if (ok) {
    Encode(UpperOf(first), out);
  } else {
    out.append(text.substr(0, i));
  }
  out.append(text.substr(i));
  return out;
}

std::string TextCase::ToTitleCase(std::string_view text) {
  bool atWordStart = true;
  return MapAll(text, [&](char32_t c) {
    const bool brk = IsWordBreak(c);
    const char32_t mapped = atWordStart && !brk ? UpperOf(c) : c;
    atWordStart = brk;
    return mapped;
  });
}

}  // namespace game
