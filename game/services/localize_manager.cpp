/*
 * Holds the one loaded localization database and answers text lookups from it. Nearly every static
 * call goes through EnsureLoaded, which reads the source on first use, parses and indexes it, and
 * registers the result, which also picks the start language. A lookup then turns the language into
 * a column and the key into a term, and falls back to the key itself. The shared state has no
 * lock, so calls must not overlap between threads.
 */
#include "game/services/localize_manager.h"

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/services/composite_format.h"
#include "game/services/system_language.h"

namespace game {
namespace {

// The shipped database; a missing file is logged by the resource loader.
std::optional<std::string> ReadResource() { return engine::Resources::LoadText(LocalizeManager::kResourcePath); }

struct State {
  std::unique_ptr<LocalizeManager> database;
  bool loadFailed = false;  // tried once this run; lookups then answer with keys without reading again
  LocalizeManager::Source source = ReadResource;
};

// Built on first use, so it is ready even when another file's static initializer asks for a text.
State& S() {
  static State state;
  return state;
}

constexpr const char* kReturnKey = "Return key vì null";
constexpr const char* kNoDatabase = "Không tìm thấy localizeDB ở resources";

}  // namespace

engine::Event<ISO2LeterCode> LocalizeManager::OnLanguageChanged;

// The state keeps ownership. Reload, SetSource and Install destroy the old database, so do not
// keep this pointer across them.
LocalizeManager* LocalizeManager::instance() {
  EnsureLoaded();
  return S().database.get();
}

bool LocalizeManager::EnsureLoaded() {
  State& s = S();
  if (s.database) return true;
  if (s.loadFailed) return false;
  std::optional<std::string> text = s.source ? s.source() : std::nullopt;
  if (!text) {
    s.loadFailed = true;
    engine::Log::Error(std::string("LocalizeManager: resource \"") + kResourcePath + "\" is missing");
    return false;
  }
  std::unique_ptr<LocalizeManager> database = FromText(*text, kResourcePath);
  if (!database) {
    // Unusable text counts as a failed load too, so it is not parsed again for every label.
    s.loadFailed = true;
    return false;
  }
  Register(std::move(database));
  return true;
}

void LocalizeManager::Register(std::unique_ptr<LocalizeManager> database) {
  // A freshly loaded database registers itself and picks the start language, as it does when first enabled.
  S().database = std::move(database);
  S().loadFailed = false;
  // The database must be in place before this call: SetDefaultLanguage runs EnsureLoaded again,
  // which would otherwise start another load from inside the first.
  SetDefaultLanguage();
}

// The current language is not among the JSON fields, so a database read here starts with en.
std::unique_ptr<LocalizeManager> LocalizeManager::FromText(std::string_view text, std::string_view context) {
  engine::JsonResult<LocalizeManager> read = engine::JsonRead<LocalizeManager>(text, context);
  if (!read.Ok()) return nullptr;
  auto database = std::make_unique<LocalizeManager>(std::move(read).Value());
  database->BuildIndex(context);
  return database;
}

// The index stores positions in Terms, so it must be rebuilt whenever terms are added, removed or
// reordered.
void LocalizeManager::BuildIndex(std::string_view context) {
  m_termIndex.clear();
  m_reportedMissing.clear();
  size_t duplicates = 0, shortRows = 0;
  for (size_t i = 0; i < Terms.size(); ++i) {
    // emplace leaves an existing entry alone, which is why the first term wins. Each repeat
    // counts, so a key present three times adds 2.
    if (!m_termIndex.emplace(Terms[i].key, i).second) ++duplicates;
    if (Terms[i].Value.size() < Languages.size()) ++shortRows;
  }
  std::string where(context);
  if (Languages.empty()) engine::Log::Warning(where + ": the database has no languages; every text shows its key");
  if (duplicates > 0)
    engine::Log::Warning(where + ": " + std::to_string(duplicates) + " keys are defined twice; the first one is used");
  if (shortRows > 0)
    engine::Log::Warning(where + ": " + std::to_string(shortRows) +
                         " terms have fewer texts than languages; their key is shown in the missing languages");
}

int LocalizeManager::LanguageColumn(ISO2LeterCode code) const {
  // With the languages en, vi, fr, the code fr gives column 2, and each term's third text is
  // French.
  for (size_t i = 0; i < Languages.size(); ++i)
    if (Languages[i].Language == code) return static_cast<int>(i);
  return -1;
}

const LocalizeModule* LocalizeManager::FindTerm(std::string_view key) const {
  // The map's transparent comparison finds a string_view without building a string.
  auto it = m_termIndex.find(key);
  return it == m_termIndex.end() ? nullptr : &Terms[it->second];
}

std::string LocalizeManager::GetText(std::string_view key, ISO2LeterCode language) {
  if (!EnsureLoaded()) {
    engine::Log::Warning(kReturnKey);
    return std::string(key);
  }
  LocalizeManager& db = *S().database;
  const ISO2LeterCode lang = language == ISO2LeterCode::noone ? db.CurrentLanguage : language;
  const int column = db.LanguageColumn(lang);
  // Unlike a missing term, a language that is not in the database gives the key without a log
  // line.
  if (column < 0) return std::string(key);
  const LocalizeModule* term = db.FindTerm(key);
  // With five languages and a term of three texts, columns 3 and 4 end here. The set remembers key
  // and language together, so the same key is reported once for each language.
  if (term == nullptr || static_cast<size_t>(column) >= term->Value.size()) {
    // One line per missing text is enough to find it; the screen shows the key.
    if (db.m_reportedMissing.emplace(std::string(key), static_cast<int32_t>(lang)).second)
      engine::Log::Warning("LocalizeManager: no " + LanguageCodeName(lang) + " text for key \"" + std::string(key) +
                           "\"");
    return std::string(key);
  }
  return term->Value[static_cast<size_t>(column)];
}

std::string LocalizeManager::GetTextWith(std::string_view key, const std::vector<std::string>& values) {
  // For a missing key this is the key itself, which is then formatted like any other text.
  std::string text = GetText(key);
  std::optional<std::string> formatted = CompositeFormat::Format(text, values);
  if (!formatted) {
    engine::Log::Warning("LocalizeManager: the text of \"" + std::string(key) + "\" has a brace that is not a place (" +
                         text + "); shown unformatted");
    return text;
  }
  return *formatted;
}

ISO2LeterCode LocalizeManager::CurrentLanguageISOCode() {
  if (!EnsureLoaded()) return ISO2LeterCode::en;
  return S().database->CurrentLanguage;
}

void LocalizeManager::SetCurrentLanguageISOCode(ISO2LeterCode code) {
  if (!EnsureLoaded()) {
    engine::Log::Error(kNoDatabase);
    return;
  }
  // Only the enum range is checked. A known code that the database lacks is accepted and makes
  // lookups return keys, so ask HasLanguage first where that matters.
  if (!IsKnownLanguageCode(code)) {
    engine::Log::Warning("LocalizeManager: unknown language code " + LanguageCodeName(code) + "; keeping " +
                         LanguageCodeName(S().database->CurrentLanguage));
    return;
  }
  // Stored before the event is raised, because listeners look their texts up again in the current
  // language. Setting the same language again raises it too.
  S().database->CurrentLanguage = code;
  OnLanguageChanged.Raise(code);
}

ISO2LeterCode LocalizeManager::GetCurrentLanguage() {
  if (!EnsureLoaded()) {
    engine::Log::Warning(kReturnKey);
    return ISO2LeterCode::en;
  }
  return S().database->CurrentLanguage;
}

void LocalizeManager::SetLanguage(ISO2LeterCode code) { SetCurrentLanguageISOCode(code); }

ISO2LeterCode LocalizeManager::SetDefaultLanguage() {
  if (!EnsureLoaded()) {
    engine::Log::Warning(kReturnKey);
    return ISO2LeterCode::en;
  }
  const ISO2LeterCode device = Get2LetterISOCodeFromSystemLanguage();
  // On a device set to fr with a database of en and vi, a fresh load stays at en.
  const ISO2LeterCode chosen = HasLanguage(device) ? device : S().database->CurrentLanguage;
  SetCurrentLanguageISOCode(chosen);
  // The setter has already raised the event, so listeners must tolerate being called twice in a
  // row.
  OnLanguageChanged.Raise(S().database->CurrentLanguage);
  return chosen;
}

ISO2LeterCode LocalizeManager::Get2LetterISOCodeFromSystemLanguage() {
  const std::string name = SystemLanguage::TwoLetterNameFromEnvironment();
  // A name outside the table becomes noone, which normally is no database language, so the caller
  // keeps the current one.
  const ISO2LeterCode code = LanguageCodeFromName(name).value_or(ISO2LeterCode::noone);
  engine::Log::Info("Current Device language : " + LanguageCodeName(code));
  return code;
}

bool LocalizeManager::HasLanguage(ISO2LeterCode code) {
  if (!EnsureLoaded()) return false;
  return S().database->LanguageColumn(code) >= 0;
}

// An empty source restores the resource reader. Nothing is read until the next lookup.
void LocalizeManager::SetSource(Source source) {
  S().source = source ? std::move(source) : Source(ReadResource);
  Reload();
}

void LocalizeManager::Install(std::unique_ptr<LocalizeManager> database) {
  if (!database) return;
  // A database assembled in code has no index yet, and without one no key would be found.
  database->BuildIndex("LocalizeManager");
  Register(std::move(database));
}

void LocalizeManager::Reload() {
  // The chosen language goes with the database; the next load picks the start language afresh.
  S().database.reset();
  S().loadFailed = false;
}

}  // namespace game
