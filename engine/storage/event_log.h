#pragma once
// EventLog: an append-only, bounded log of events in an SQLite file, with an upload mark per event.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

/// One stored event. `id` is the caller's unique identifier; `body` its JSON text.
struct StoredEvent {
  /// Position in the log (grows with every append; set by the log).
  int64_t seq = 0;
  std::string id;
  /// Seconds since the Unix epoch.
  double time = 0;
  std::string name;
  std::string body;
  bool sent = false;
};

/// Every append is one durable transaction (WAL, synchronous=FULL): after a kill the log holds every event whose
/// Append returned. Past `maxEvents` the oldest events are deleted in the same transaction and the log says how
/// many, and how many of them were never uploaded. An event id appended twice is kept once.
///
/// A file that cannot be opened or is not a database is moved aside ("<file>.corrupt-<time>") and a fresh log is
/// started; when no file can be written at all the log lives in memory for the run (logged).
///
/// Use from one thread at a time.
class EventLog {
 public:
  EventLog(const std::filesystem::path& file, int64_t maxEvents);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool IsPersistent() const { return m_persistent; }
  /// Appends in one transaction; false (nothing stored, logged) on failure.
  bool Append(const std::vector<StoredEvent>& events);
  /// Up to `limit` events not yet marked sent, oldest first.
  std::vector<StoredEvent> Pending(size_t limit);
  /// Marks events sent by their seq.
  bool MarkSent(const std::vector<int64_t>& seqs);
  /// Every event in the log, oldest first.
  std::vector<StoredEvent> All();
  int64_t Count();
  int64_t PendingCount();
  /// Events dropped by the bound since the log was opened.
  int64_t dropped() const { return m_dropped; }

  /// Reads every event of a log file without changing it (tools). Empty when the file is missing or unreadable.
  static std::vector<StoredEvent> ReadFile(const std::filesystem::path& file, std::string* error = nullptr);

 private:
  bool OpenFile(const std::filesystem::path& file, std::string& error);
  bool Exec(const char* sql);
  std::vector<StoredEvent> Select(const char* sql, int64_t limit);

  sqlite3* m_db = nullptr;
  int64_t m_maxEvents;
  int64_t m_dropped = 0;
  bool m_persistent = false;
};

}  // namespace engine
