#pragma once
// SystemLanguage: the two- or three-letter name of the user-interface language of this process (its locale).

#include <string>

namespace game {

class SystemLanguage {
 public:
  /// The language of the messages locale, as POSIX chooses it: LC_ALL, else LC_MESSAGES, else LANG (the first one
  /// set and not empty). "fr_FR.UTF-8" → "fr", "pt_BR" → "pt", "fil_PH" → "fil". The C/POSIX locale, an unset
  /// locale and text that is not a language name give "iv" (the invariant culture).
  static std::string TwoLetterName(const char* lcAll, const char* lcMessages, const char* lang);
  /// The same, read from this process's environment.
  static std::string TwoLetterNameFromEnvironment();
};

}  // namespace game
