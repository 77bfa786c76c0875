/*
 * Keeps text and integer values under string keys in one SQLite table, using four statements
 * prepared when the store opens. Open tries the file, renames a damaged one and tries once more,
 * and otherwise falls back to an in-memory database filled with what can still be read from the
 * file. Getters and setters therefore run the same way in both cases, and m_persistent records
 * which one applies. A mutex-guarded default store is created on first use, in the folder set by
 * SetDataDir or derived from the environment.
 */
#include "engine/storage/key_value_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps each value exactly as bound: text stays
// text and integers stay integers, which is what lets one key space hold both.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT value FROM prefs WHERE key = ?1";
// The upsert replaces the value together with its type, so writing an integer over a text leaves
// an integer row.
constexpr const char* kSetSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kSelectAllSql = "SELECT key, value FROM prefs";
constexpr int kBusyTimeoutMs = 5000;  // a second copy of the game may hold the write lock briefly

// TryOpen turns on extended result codes, which keep the primary code in the low byte. For example
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruptionCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs one fixed statement (no parameters) to the end; `first` receives the first column of the
// first row. Returns the SQLite result code (SQLITE_OK on success).
int RunFixed(sqlite3* db, const char* sql, std::string* first) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    return rc;
  }
  bool gotFirst = false;
  // Steps through all rows even though only the first is kept, because a statement has finished
  // its work only at SQLITE_DONE. An error on a later row is therefore still returned.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first != nullptr && !gotFirst) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *first = text != nullptr ? reinterpret_cast<const char*>(text) : "";
      gotFirst = true;
    }
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// sqlite3_bind_text binds SQL NULL for a null pointer; an empty key or value must stay "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC means the bytes are not copied, so text must stay alive until the statement has
  // been stepped. Callers bind and step within one function and let StatementReset drop the
  // pointer afterwards.
  return sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

// Leaves a shared prepared statement ready for its next use, whatever path the caller takes.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) : m_statement(statement) {}
  ~StatementReset() {
    // The reset ends the read or write the statement may still have open, and clearing the
    // bindings removes pointers into the caller's strings. Column data becomes invalid here too,
    // so getters must copy their result before this runs.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* m_statement;
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
  return text;
}

// "file:" URI of `file` opened as immutable (no locks, no journal). Everything but unreserved
// characters and "/" is percent-encoded, so no part of the path can read as a URI parameter.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) full = file;
  std::string uri = "file:";
  constexpr const char* kHex = "0123456789ABCDEF";
  // The unsigned type matters: a byte above 127 in a plain char could be negative and index
  // outside kHex. As an example, "/a b?.db" becomes "file:/a%20b%3F.db?immutable=1", where the
  // space is 0x20 and the question mark 0x3F.
  for (unsigned char c : full.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// State behind the static functions; mutex guards the other three members. dirSet is separate from
// dir so that a folder set on purpose counts even if its path is empty.
struct DefaultStore {
  std::mutex mutex;
  std::filesystem::path dir;
  bool dirSet = false;
  std::unique_ptr<KeyValueStore> store;
};

// A function-local static is built on the first call, and C++ makes that safe across threads, so
// it does not depend on the order in which globals are initialized.
DefaultStore& Defaults() {
  static DefaultStore state;
  return state;
}

// The caller must hold state.mutex, as DataDir and Default do.
std::filesystem::path CurrentDataDir(const DefaultStore& state) {
  if (state.dirSet) return state.dir;
  return KeyValueStore::DataDirFromEnvironment(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace

KeyValueStore::KeyValueStore() { OpenInMemory(); }

KeyValueStore::KeyValueStore(const std::filesystem::path& file) { Open(file); }

KeyValueStore::~KeyValueStore() { Close(); }

// Statements are finalized before their connection, since sqlite3_close_v2 would otherwise keep it
// alive until the last one is gone. Everything is set back to null, so repeated calls are harmless
// and the accessors can tell from a null statement that there is no store.
void KeyValueStore::Close() {
  for (sqlite3_stmt** statement : {&m_get, &m_set, &m_delete, &m_deleteAll}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (m_db != nullptr) {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }
  m_path.clear();
  m_persistent = false;
}

// The table must exist already, because SQLite resolves its name and columns while preparing. On
// failure some statements may be set and others not; callers respond with Close, which handles
// both.
bool KeyValueStore::PrepareStatements(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&m_get, kGetSql}, {&m_set, kSetSql}, {&m_delete, kDeleteSql}, {&m_deleteAll, kDeleteAllSql}};
  for (const auto& [statement, sql] : statements) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(m_db);
      return false;
    }
  }
  return true;
}

// Corrupt lets OpenFile rename the file and start over, while Failed leaves it where it is, as
// with a lock or a missing permission. Any result but Opened leaves the object closed, so a second
// attempt starts clean.
KeyValueStore::OpenOutcome KeyValueStore::TryOpen(const std::filesystem::path& file, std::string& error) {
  int rc = sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    Close();
    return OpenOutcome::Failed;
  }
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
  if (sqlite3_db_readonly(m_db, "main") == 1) {
    // SQLite quietly opens a write-protected file read-only; every save would then fail.
    error = "the file is read-only";
    Close();
    return OpenOutcome::Failed;
  }

  // The message belongs to the connection, so it is copied before Close releases it.
  auto fail = [&](int code) {
    error = sqlite3_errmsg(m_db);
    if (error.empty() || error == "not an error") error = sqlite3_errstr(code);
    Close();
    return IsCorruptionCode(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
  };

  std::string check;
  // Opening does not read the content, so this is where a file that is no database shows itself.
  // It runs before the journal mode and table statements, which may write to the file.
  rc = RunFixed(m_db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc);
  // Damage found by the check arrives as result rows and not as an error code, so the text has to
  // be compared as well.
  if (check != "ok") {
    error = "integrity check: " + check;
    Close();
    return OpenOutcome::Corrupt;
  }
  std::string mode;
  rc = RunFixed(m_db, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") {
    // Still durable with a rollback journal; only concurrent readers lose out.
    Log::Warning("Storage: " + file.string() + " cannot use a write-ahead log (journal mode " + mode + ")");
  }
  rc = RunFixed(m_db, "PRAGMA synchronous=FULL", nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = RunFixed(m_db, kCreateTable, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (!PrepareStatements(error)) {
    // A "prefs" table of another shape is not ours to use; it is kept aside like a damaged file.
    const int code = sqlite3_extended_errcode(m_db);
    Close();
    return (code & 0xff) == SQLITE_ERROR || IsCorruptionCode(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
  }
  // Set last, so that m_persistent is true only with a usable table and all statements ready.
  m_path = file;
  m_persistent = true;
  return OpenOutcome::Opened;
}

bool KeyValueStore::MoveAside(const std::filesystem::path& file) {
  const std::string suffix = ".corrupt-" + Timestamp();
  std::filesystem::path target = file.string() + suffix;
  std::error_code ec;
  // Renaming would replace an existing target on Linux, so a free name is searched for to protect
  // files kept earlier. If the plain suffix is taken, "-2" is tried, then "-3". The "-wal" name is
  // tested too, because the journal is moved along.
  for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(target.string() + "-wal", ec); ++n) {
    target = file.string() + suffix + "-" + std::to_string(n);
  }
  // The main file goes first: if this fails, nothing has been moved and the database still has its
  // journal beside it.
  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::Error("Storage: could not move " + file.string() + " aside (" + ec.message() + ")");
    return false;
  }
  // The journal files belong to the damaged file; a fresh file must not pick them up.
  for (const char* extra : {"-wal", "-shm"}) {
    const std::filesystem::path from = file.string() + extra;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, target.string() + extra, ec);
  }
  Log::Error("Storage: damaged store " + file.string() + " kept as " + target.string());
  return true;
}

bool KeyValueStore::OpenFile(const std::filesystem::path& file) {
  if (file.empty()) {
    Log::Error("Storage: no file name given");  // SQLite would make an unnamed temporary file
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    Log::Error("Storage: cannot create the folder " + file.parent_path().string() + " (" + ec.message() + ")");
    return false;
  }
  std::string error;
  OpenOutcome outcome = TryOpen(file, error);
  if (outcome == OpenOutcome::Corrupt) {
    Log::Error("Storage: " + file.string() + " is damaged (" + error + "); starting a fresh store");
    // One retry only. If the file cannot be moved, outcome stays Corrupt and the check below
    // reports failure without touching the file again.
    if (MoveAside(file)) outcome = TryOpen(file, error);
  }
  if (outcome != OpenOutcome::Opened) {
    Log::Error("Storage: cannot open " + file.string() + " (" + error + ")");
    return false;
  }
  Log::Info("Storage: using " + file.string());
  return true;
}

// False does not mean the store is unusable: it then works in memory, with the values that could
// be copied from the file. The in-memory table has to exist before the copy, which writes through
// m_set.
bool KeyValueStore::Open(const std::filesystem::path& file) {
  Close();
  if (OpenFile(file)) return true;
  OpenInMemory();
  Log::Error("Storage: keeping values in memory for this run; nothing will be saved");
  std::error_code ec;
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) CopyFromReadOnly(file);
  return false;
}

// Close leaves m_persistent false and m_path empty, and they stay so here, which is how Flush
// knows there is nothing to write out. If even this fails, the statements are null, so getters
// return their fallback and setters return false.
void KeyValueStore::OpenInMemory() {
  Close();
  std::string error;
  if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
      RunFixed(m_db, kCreateTable, nullptr) == SQLITE_OK && PrepareStatements(error)) {
    return;
  }
  Log::Error("Storage: even an in-memory store could not be made (" +
             std::string(m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory") + "); values are not kept");
  Close();
}

void KeyValueStore::CopyFromReadOnly(const std::filesystem::path& file) {
  if (m_db == nullptr) return;
  // A write-ahead-log file cannot be opened even for reading when its folder is read-only and its
  // index file is missing; the immutable form then reads the main file alone, which after a clean
  // close holds everything.
  const std::pair<std::string, int> sources[] = {{file.string(), SQLITE_OPEN_READONLY},
                                                 {ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
  std::string error = "unknown error";
  // Tries the ordinary read-only open first, since that one also sees changes still in the
  // write-ahead log; the immutable form ignores that log.
  for (const auto& [name, flags] : sources) {
    sqlite3* source = nullptr;
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &source, flags, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(source, kSelectAllSql, -1, &rows, nullptr);
    int copied = 0;
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        StatementReset reset(m_set);
        // Binding the column value itself carries its type over, so an integer stays readable by
        // GetInt and a text by GetString.
        sqlite3_bind_value(m_set, 1, sqlite3_column_value(rows, 0));
        sqlite3_bind_value(m_set, 2, sqlite3_column_value(rows, 1));
        // A row that cannot be stored is left out of the count, and the copy goes on with the next
        // one.
        if (sqlite3_step(m_set) == SQLITE_DONE) ++copied;
      }
    }
    if (rc != SQLITE_DONE) error = source != nullptr ? sqlite3_errmsg(source) : "out of memory";
    sqlite3_finalize(rows);
    sqlite3_close_v2(source);
    // SQLITE_DONE is reached only when every row was read; a failed open, prepare or step leaves
    // another code and leads to the next source.
    if (rc == SQLITE_DONE) {
      Log::Info("Storage: read " + std::to_string(copied) + " saved values from " + file.string() +
                "; changes will not be saved");
      return;
    }
    // Start the next attempt from an empty store, not from half a copy.
    StatementReset reset(m_deleteAll);
    sqlite3_step(m_deleteAll);
  }
  Log::Error("Storage: saved values in " + file.string() + " could not be read (" + error + ")");
}

// sqlite3_errmsg describes the latest call on the connection, so this must run before a reset or
// ROLLBACK replaces the message.
void KeyValueStore::LogFailure(std::string_view what, std::string_view key) const {
  Log::Error("Storage: " + std::string(what) + " of key \"" + std::string(key) + "\" failed (" +
             std::string(m_db != nullptr ? sqlite3_errmsg(m_db) : "no store") + ")");
}

// The write statements return no rows, so SQLITE_DONE is their only success. The caller binds
// first and owns the reset.
bool KeyValueStore::Execute(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    LogFailure(what, key);
    return false;
  }
  return true;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  if (m_get == nullptr) return std::string(fallback);
  StatementReset reset(m_get);
  BindText(m_get, 1, key);
  const int rc = sqlite3_step(m_get);
  if (rc == SQLITE_ROW) {
    // A BLOB is handed over as its bytes: a text stored by another writer as a BLOB is still the same text.
    const int type = sqlite3_column_type(m_get, 0);
    if (type == SQLITE_BLOB) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_get, 0));
      const int n = sqlite3_column_bytes(m_get, 0);
      return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(n)) : std::string();
    }
    // Integers are not converted: after SetInt stores 5, this returns the fallback and not "5".
    if (type != SQLITE_TEXT) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 0));
    // Asked for after sqlite3_column_text, so that the length fits the text just returned. Using
    // it in place of a terminator keeps zero bytes inside a value.
    const int bytes = sqlite3_column_bytes(m_get, 0);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
  }
  // SQLITE_DONE without a row only means that the key is absent, which is not logged.
  if (rc != SQLITE_DONE) LogFailure("read", key);
  return std::string(fallback);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (m_set == nullptr) return false;
  StatementReset reset(m_set);
  BindText(m_set, 1, key);
  BindText(m_set, 2, value);
  return Execute(m_set, "write", key);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  if (m_get == nullptr) return fallback;
  StatementReset reset(m_get);
  BindText(m_get, 1, key);
  const int rc = sqlite3_step(m_get);
  if (rc == SQLITE_ROW) {
    // A text such as "5" is not parsed; only a stored integer counts.
    if (sqlite3_column_type(m_get, 0) != SQLITE_INTEGER) return fallback;
    const sqlite3_int64 value = sqlite3_column_int64(m_get, 0);
    // SQLite integers have 64 bits. A stored 3000000000 does not fit a 32-bit int and gives the
    // fallback, not a wrapped negative number.
    return std::in_range<int>(value) ? static_cast<int>(value) : fallback;
  }
  if (rc != SQLITE_DONE) LogFailure("read", key);
  return fallback;
}

// Stores all entries or none. If a key occurs twice, the later entry wins; an empty list commits
// an empty transaction and returns true.
bool KeyValueStore::SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
  if (m_set == nullptr) return false;
  // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
  // not halfway through the entries.
  if (RunFixed(m_db, "BEGIN IMMEDIATE", nullptr) != SQLITE_OK) {
    LogFailure("write", entries.size() > 0 ? entries.begin()->first : std::string_view("*"));
    return false;
  }
  for (const auto& [key, value] : entries) {
    // Scoped to one pass of the loop, because SQLite refuses new bindings on a statement that has
    // been stepped and not reset.
    StatementReset reset(m_set);
    BindText(m_set, 1, key);
    BindText(m_set, 2, value);
    if (!Execute(m_set, "write", key)) {
      RunFixed(m_db, "ROLLBACK", nullptr);
      return false;
    }
  }
  if (RunFixed(m_db, "COMMIT", nullptr) != SQLITE_OK) {
    LogFailure("write", entries.size() > 0 ? entries.begin()->first : std::string_view("*"));
    // A COMMIT that fails because the database is busy leaves the transaction open, and the next
    // BEGIN would then be refused.
    RunFixed(m_db, "ROLLBACK", nullptr);
    return false;
  }
  return true;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  if (m_set == nullptr) return false;
  StatementReset reset(m_set);
  BindText(m_set, 1, key);
  sqlite3_bind_int64(m_set, 2, value);
  return Execute(m_set, "write", key);
}

// Looks only for the row, whatever its type, so it can be true for a key where GetInt still
// returns its fallback. A read error is logged and counts as absent.
bool KeyValueStore::HasKey(std::string_view key) const {
  if (m_get == nullptr) return false;
  StatementReset reset(m_get);
  BindText(m_get, 1, key);
  const int rc = sqlite3_step(m_get);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read", key);
  return rc == SQLITE_ROW;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  if (m_delete == nullptr) return false;
  StatementReset reset(m_delete);
  BindText(m_delete, 1, key);
  // Deleting a key that does not exist also ends in SQLITE_DONE and returns true.
  return Execute(m_delete, "delete", key);
}

bool KeyValueStore::DeleteAll() {
  if (m_deleteAll == nullptr) return false;
  StatementReset reset(m_deleteAll);
  return Execute(m_deleteAll, "delete", "*");
}

bool KeyValueStore::Flush() {
  if (m_db == nullptr) return false;
  if (!m_persistent) return true;
  // Moves committed changes from the write-ahead log into the main file. The passive mode does not
  // wait for other connections, so success can leave part of the log for later; those changes are
  // already committed.
  const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Warning("Storage: checkpoint of " + m_path.string() + " failed (" + sqlite3_errmsg(m_db) + ")");
    return false;
  }
  return true;
}

std::filesystem::path KeyValueStore::DataDirFromEnvironment(const char* xdgDataHome, const char* home) {
  // Relative XDG paths are invalid by the XDG rules and must be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "screwfall";
  // Reached when the XDG value is missing or relative. A home of "/home/u" gives a folder below
  // "/home/u/.local/share".
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "screwfall";
  // A relative path, so the place depends on the working directory of the process.
  return std::filesystem::path("screwfall-data");
}

void KeyValueStore::SetDataDir(const std::filesystem::path& dir) {
  DefaultStore& state = Defaults();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.dir = dir;
  state.dirSet = true;
  if (state.store) {
    Log::Info("Storage: data folder changed to " + dir.string());
    // Reopens the same object, so references handed out by Default stay valid. Values are not
    // carried over: the store now shows what the new folder's file holds.
    state.store->Open(dir / kDefaultFileName);
  }
}

std::filesystem::path KeyValueStore::DataDir() {
  DefaultStore& state = Defaults();
  std::lock_guard<std::mutex> lock(state.mutex);
  return CurrentDataDir(state);
}

// The lock covers finding or creating the store, so threads that arrive together get the same one.
// It is released on return and does not cover calls made on the reference.
KeyValueStore& KeyValueStore::Default() {
  DefaultStore& state = Defaults();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.store) {
    const std::filesystem::path dir = CurrentDataDir(state);
    // Testing dirSet avoids the warning when a caller chose this very folder. As the store is
    // created once, the warning appears at most once.
    if (!state.dirSet && dir == std::filesystem::path("screwfall-data")) {
      Log::Warning("Storage: neither XDG_DATA_HOME nor HOME is set; saving in ./screwfall-data");
    }
    state.store = std::make_unique<KeyValueStore>(dir / kDefaultFileName);
  }
  return *state.store;
}

}  // namespace engine
