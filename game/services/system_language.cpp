/*
 * Picks the locale text in force and cuts the language part out of it, in lower case, falling back
 * to "iv".
 */
#include "game/services/system_language.h"

#include <cstdlib>
#include <string_view>

namespace game {
namespace {
constexpr const char* kInvariant = "iv";

bool Set(const char* v) { return v != nullptr && v[0] != '\0'; }
}  // namespace

std::string SystemLanguage::TwoLetterName(const char* lcAll, const char* lcMessages, const char* lang) {
  // The first set variable decides alone: LC_ALL=C gives "iv" even when LANG names a language.
  const char* chosen = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : nullptr;
  if (chosen == nullptr) return kInvariant;
  std::string_view locale(chosen);
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return kInvariant;
  std::string name;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    // Folded by hand for ASCII, so the result does not depend on the C locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return kInvariant;
    name += c;
  }
  if (name.size() < 2 || name.size() > 3) return kInvariant;
  return name;
}

std::string SystemLanguage::TwoLetterNameFromEnvironment() {
  return TwoLetterName(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace game
