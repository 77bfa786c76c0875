#pragma once
// LocalizeManager: the localization database ("LocalizeDB") and the static text lookup every screen uses.

#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "game/services/iso2_leter_code.h"
#include "game/services/language_module.h"
#include "game/services/localize_module.h"

namespace game {

class LocalizeManager {
 public:
  /// The languages of the database; their order is the column of each language in every term.
  std::vector<LanguageModule> Languages;
  /// All terms; a key used twice is looked up in its first term.
  std::vector<LocalizeModule> Terms;
  /// The language texts are shown in (memory only; the save record keeps the player's choice).
  ISO2LeterCode CurrentLanguage = ISO2LeterCode::en;

  template <class V>
  void Fields(V& v) {
    v("Languages", Languages);
    v("Terms", Terms);
  }

  /// Resource path of the database.
  static constexpr const char* kResourcePath = "LocalizeDB";

  /// The loaded database, or null (loading is tried once; see Reload).
  static LocalizeManager* instance();
  /// Raised on every language change with the new language.
  static engine::Event<ISO2LeterCode> OnLanguageChanged;

  /// Text of `key` in `language` (the current language for noone). The key itself when the database is missing,
  /// the language is not in it, no term has the key, or the term has no text at that language's column. An empty
  /// text is returned as it is.
  static std::string GetText(std::string_view key, ISO2LeterCode language = ISO2LeterCode::noone);
  /// The text in the current language with {0}, {1}, ... filled by `values` (numbers as decimal text). A text that
  /// cannot be formatted is returned unformatted, with a log line.
  template <class... A>
    requires(sizeof...(A) > 0 && !(sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, ISO2LeterCode> && ...)))
  static std::string GetText(std::string_view key, const A&... values) {
    return GetTextWith(key, {FormatArg(values)...});
  }
  /// GetText(key) formatted with already-texted arguments.
  static std::string GetTextWith(std::string_view key, const std::vector<std::string>& values);

  /// The current language (en when the database is missing).
  static ISO2LeterCode CurrentLanguageISOCode();
  /// Sets the current language and raises OnLanguageChanged once.
  static void SetCurrentLanguageISOCode(ISO2LeterCode code);
  static ISO2LeterCode GetCurrentLanguage();
  /// Same as SetCurrentLanguageISOCode.
  static void SetLanguage(ISO2LeterCode code);
  /// Chooses the start language: the device language when the database has it, else the current one. Raises
  /// OnLanguageChanged twice and returns the language (en when the database is missing).
  static ISO2LeterCode SetDefaultLanguage();
  /// The device's user-interface language (noone when its name is not a code).
  static ISO2LeterCode Get2LetterISOCodeFromSystemLanguage();

  /// True when the database has texts for `code`.
  static bool HasLanguage(ISO2LeterCode code);
  /// Column of `code` in the terms, or -1.
  int LanguageColumn(ISO2LeterCode code) const;

  /// Reads a database from its JSON text (see resources/LocalizeDB.json); nothing when the text is unusable.
  static std::unique_ptr<LocalizeManager> FromText(std::string_view text, std::string_view context = kResourcePath);
  /// Where the database text comes from; the default reads the "LocalizeDB" resource. Returns nothing when the
  /// text is missing. Replacing the source forgets the loaded database.
  using Source = std::function<std::optional<std::string>()>;
  static void SetSource(Source source);
  /// Installs a database directly as if it had been loaded (it registers itself and chooses the start language).
  static void Install(std::unique_ptr<LocalizeManager> database);
  /// Forgets the database (and a failed load) so the next use loads again.
  static void Reload();

 private:
  static bool EnsureLoaded();
  static void Register(std::unique_ptr<LocalizeManager> database);
  void BuildIndex(std::string_view context);
  const LocalizeModule* FindTerm(std::string_view key) const;

  static std::string FormatArg(const std::string& v) { return v; }
  static std::string FormatArg(std::string_view v) { return std::string(v); }
  static std::string FormatArg(const char* v) { return v != nullptr ? std::string(v) : std::string(); }
  template <class T>
    requires std::is_arithmetic_v<T>
  static std::string FormatArg(T v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v ? "True" : "False";
    } else {
      char buffer[64];
      auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
      return std::string(buffer, result.ptr);
    }
  }

  std::map<std::string, size_t, std::less<>> m_termIndex;
  std::set<std::pair<std::string, int32_t>, std::less<>> m_reportedMissing;
};

}  // namespace game
