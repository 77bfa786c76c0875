#pragma once
// KeyValueStore: the player's persistent strings and integers, kept in an SQLite file.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A persistent map from text keys to one value each, a string or an integer. Every write is its
/// own durable transaction (WAL journal, synchronous=FULL): after a crash or a kill every key holds
/// its last committed value, never a torn one.
///
/// Opening never fails from the caller's point of view: a corrupt file is renamed aside to
/// "<file>.corrupt-<date>-<time>" (never deleted, its journal files with it) and a fresh one is created; when no file can be written at all, the store keeps its
/// values in memory for this run (the values of a readable old file are copied in) and says so in
/// the log. A key holds one value: reading a string key as an integer, or an integer key as a
/// string, gives the caller's default.
///
/// Use from one thread (the main thread).
class KeyValueStore {
 public:
  /// A store in memory only.
  KeyValueStore();
  /// A store kept in `file` (folders are created as needed).
  explicit KeyValueStore(const std::filesystem::path& file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// Closes the current file and opens `file`, with the fallbacks described above. Returns false
  /// when the store fell back to memory.
  bool Open(const std::filesystem::path& file);
  /// Closes the file and continues in memory, empty.
  void OpenInMemory();

  /// True when writes reach a file.
  bool IsPersistent() const { return m_persistent; }
  /// The file in use; empty when in memory.
  const std::filesystem::path& Path() const { return m_path; }

  /// The text under `key` (a BLOB's bytes count as text); `fallback` when absent or a number.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  /// False when the value could not be stored (logged).
  bool SetString(std::string_view key, std::string_view value);
  /// Writes several strings in one transaction: after a crash either every one of them holds its new value or
  /// none does. False (nothing changed, logged) when any write fails.
  bool SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
  int GetInt(std::string_view key, int fallback = 0) const;
  bool SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  /// Moves the write-ahead log into the main file. Writes are durable without it; this only keeps
  /// the log short.
  bool Flush();

  /// The folder of the process-wide store; call before the first Default() (the app's --data-dir).
  /// Called later, the default store moves to the new folder (references to it stay valid).
  static void SetDataDir(const std::filesystem::path& dir);
  /// The folder of the process-wide store: the one set, or the platform's data folder.
  static std::filesystem::path DataDir();
  /// "$XDG_DATA_HOME/screwfall" when XDG_DATA_HOME is an absolute path, else
  /// "$HOME/.local/share/screwfall", else "screwfall-data" in the working folder.
  static std::filesystem::path DataDirFromEnvironment(const char* xdgDataHome, const char* home);
  /// The process-wide store, "<DataDir()>/prefs.sqlite3", opened on first use.
  static KeyValueStore& Default();
  /// File name of the process-wide store inside the data folder.
  static constexpr const char* kDefaultFileName = "prefs.sqlite3";

 private:
  enum class OpenOutcome { Opened, Corrupt, Failed };

  bool OpenFile(const std::filesystem::path& file);
  OpenOutcome TryOpen(const std::filesystem::path& file, std::string& error);
  bool PrepareStatements(std::string& error);
  bool MoveAside(const std::filesystem::path& file);
  void CopyFromReadOnly(const std::filesystem::path& file);
  void Close();
  bool Execute(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  void LogFailure(std::string_view what, std::string_view key) const;

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_get = nullptr;
  sqlite3_stmt* m_set = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
  std::filesystem::path m_path;
  bool m_persistent = false;
};

}  // namespace engine
