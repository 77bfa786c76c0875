/*
 * Turns a board kind's name into a tint by going from the most exact source to the loosest.
 * TintForKind looks for a table row first, then hands the name to ColorFromName, and ends at
 * DefaultWood, so a caller gets a colour for any text. The table also feeds Kinds and IsKnownKind,
 * so a new row shows up in both without further edits. The word list and the kind list are built
 * on first use and then kept, and their string views point at literals that live as long as the
 * program.
 */
#include "game/art/board_palette.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace game {

using engine::Rgba;

namespace {

// `kind` is compared whole and case-sensitively, so the capitals in rows such as "basic_wood_New"
// matter.
struct KindTint {
  std::string_view kind;
  uint32_t rgb;
};

// One row per board kind. Named colours follow the name; shape kinds take distinct, friendly colours;
// the "_wood" family stays wood.
constexpr KindTint kKindTints[] = {
    {"bar", 0xE9A25B},          {"wavy", 0x6FC9A6},          {"solidcicle", 0xF4C04E},
    {"eshaped", 0x9A84D6},      {"square", 0xEE7B6C},        {"plusshaped", 0x5BB0EA},
    {"cshaped", 0xF59A62},      {"moonshaped", 0xF3D65E},    {"lshaped", 0x62BE6C},
    {"shackle8", 0xE38DB9},     {"cicle8", 0x49B8C4},        {"halfcicle", 0xF6AE3F},
    {"triangle", 0xEC6F62},     {"ushaped", 0xAE72CC},       {"variation_bar", 0xD7A06B},
    {"wavebar", 0x45C8B2},      {"vboard", 0xF2AF7C},        {"l3board", 0x7FBEEB},
    {"l5board", 0x86D98F},      {"bshape", 0xC193D8},        {"moonshape2", 0xF8C46F},
    {"ashape", 0xE8936A},       {"tshape", 0x6DD3C5},        {"l1shape", 0xF2908A},
    {"l2shape", 0x7BAEDB},      {"basic_wood_New", 0xD9A066}, {"Circle200_wood", 0xCF955A},
    {"Circle400_wood", 0xC68A4F}, {"Circle600_wood", 0xBC7F45}, {"C_wood_new", 0xD39A5E},
    {"square_wood", 0xE0AD73},  {"lightbrown", 0xCFA27A},    {"L_wood_new", 0xC98F55},
    {"redrec", 0xE4483B},       {"yellowrect4", 0xF6CB3B},   {"beigerect", 0xE9D3AE},
    {"darkblue", 0x2F5DA8},     {"magenta0", 0xD63C9E},      {"purple0", 0x8A52C8},
    {"sky0", 0x58B8F0},         {"yellow3", 0xF2B72E},       {"paleblue", 0xA6CDEE},
    {"E_wood_new", 0xD19658},   {"orange0", 0xF5862E},       {"ss2pink", 0xF48FB8},
};

// Colour words, longest first so "darkblue" wins over "blue" and "lightbrown" over "brown".
const std::vector<std::pair<std::string_view, uint32_t>>& ColourWords() {
  static const std::vector<std::pair<std::string_view, uint32_t>> words = [] {
    std::vector<std::pair<std::string_view, uint32_t>> w = {
        {"darkblue", 0x2F5DA8}, {"navy", 0x2B4C8C},      {"paleblue", 0xA6CDEE}, {"lightblue", 0x8CC8F2},
        {"skyblue", 0x58B8F0},  {"lightbrown", 0xCFA27A}, {"darkbrown", 0x8A5A35}, {"darkgreen", 0x2E8B57},
        {"lightgreen", 0x8EDB8A}, {"magenta", 0xD63C9E},  {"purple", 0x8A52C8},   {"violet", 0x9B6FD8},
        {"orange", 0xF5862E},   {"yellow", 0xF6CB3B},    {"beige", 0xE9D3AE},    {"brown", 0xA8703F},
        {"green", 0x5DBB63},    {"pink", 0xF48FB8},      {"blue", 0x4A86D8},     {"red", 0xE4483B},
        {"sky", 0x58B8F0},      {"cyan", 0x4FD3E0},      {"teal", 0x36A8A0},     {"lime", 0xA8D94A},
        {"gold", 0xF2C14E},     {"white", 0xF2EFE8},     {"black", 0x3A3A40},    {"grey", 0x9AA0A8},
        {"gray", 0x9AA0A8},     {"cream", 0xF3E3C0},     {"wood", 0xD9A066},
    };
    // ColorFromName stops at its first hit, so length order decides which word wins: "lightbrown"
    // (10 letters) is tried before "brown" (5). The stable sort keeps words of equal length in the
    // order listed above.
    std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return w;
  }();
  return words;
}

}  // namespace

Rgba BoardPalette::DefaultWood() { return Rgba::FromHex(0xD9A066); }

const std::vector<std::string_view>& BoardPalette::Kinds() {
  static const std::vector<std::string_view> kinds = [] {
    std::vector<std::string_view> k;
    for (const auto& row : kKindTints) k.push_back(row.kind);
    return k;
  }();
  return kinds;
}

bool BoardPalette::IsKnownKind(std::string_view kind) {
  return std::any_of(std::begin(kKindTints), std::end(kKindTints), [&](const KindTint& t) { return t.kind == kind; });
}

std::optional<Rgba> BoardPalette::ColorFromName(std::string_view name) {
  std::string lower;
  // Dropping everything but letters lets a colour split by separators match: "Dark_Blue2" becomes
  // "darkblue". The cast to unsigned char is needed because the <cctype> functions are undefined
  // for negative char values.
  for (char c : name)
    if (std::isalpha(static_cast<unsigned char>(c))) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& [word, rgb] : ColourWords())
    if (lower.find(word) != std::string::npos) return Rgba::FromHex(rgb);
  return std::nullopt;
}

// "basic_wood_new" misses the row "basic_wood_New" by one capital, then matches the word "wood",
// which gives the same 0xD9A066.
Rgba BoardPalette::TintForKind(std::string_view kind) {
  for (const auto& row : kKindTints)
    if (row.kind == kind) return Rgba::FromHex(row.rgb);
  if (auto c = ColorFromName(kind)) return *c;
  return DefaultWood();
}

}  // namespace game
