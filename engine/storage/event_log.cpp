/*
 * Stores events as rows of one SQLite table, each with a flag that says whether it was uploaded.
 * The constructor settles which database is used: the given file, a fresh one after the unusable
 * file was renamed, or an in-memory database. After that, the methods share that one connection in
 * m_db. Append and MarkSent each wrap their batch in one transaction, so a batch takes effect
 * whole or not at all, and an uploader would take rows from Pending and hand their seq values back
 * to MarkSent.
 */
#include "engine/storage/event_log.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

#include "engine/core/log.h"

namespace engine {
namespace {

// AUTOINCREMENT keeps SQLite from giving a deleted row's seq to a later one, so a seq held by a
// caller cannot come to mean another event. The index on (sent, seq) lets Pending find unsent rows
// already in seq order, without a sort.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT NOT NULL UNIQUE,"
    " time REAL NOT NULL,"
    " name TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " sent INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS events_unsent ON events(sent, seq);";

std::string Stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Finalizes its statement when the scope ends, on early exits too. If the SQL fails to prepare, s
// stays null, which sqlite3_finalize accepts.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Stmt() { sqlite3_finalize(s); }
};

std::string Text(sqlite3_stmt* s, int col) {
  const unsigned char* t = sqlite3_column_text(s, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, col)))
           : std::string();
}

// The SQL must select seq, id, time, name, body, sent in this order, because columns are read by
// position. A negative limit means the SQL has no parameter to bind. A statement that cannot be
// prepared yields an empty list, the same as an empty table.
std::vector<StoredEvent> Rows(sqlite3* db, const char* sql, int64_t limit) {
  std::vector<StoredEvent> out;
  Stmt q(db, sql);
  if (!q.s) return out;
  if (limit >= 0) sqlite3_bind_int64(q.s, 1, limit);
  while (sqlite3_step(q.s) == SQLITE_ROW) {
    StoredEvent e;
    e.seq = sqlite3_column_int64(q.s, 0);
    e.id = Text(q.s, 1);
    e.time = sqlite3_column_double(q.s, 2);
    e.name = Text(q.s, 3);
    e.body = Text(q.s, 4);
    e.sent = sqlite3_column_int(q.s, 5) != 0;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

EventLog::EventLog(const std::filesystem::path& file, int64_t maxEvents) : m_maxEvents(maxEvents) {
  std::string error;
  if (OpenFile(file, error)) {
    m_persistent = true;
    return;
  }
  // SQLite usually hands out a connection even when opening fails. It is closed here so that the
  // file is released before the rename and the next open does not overwrite the pointer.
  if (m_db) {
    sqlite3_close(m_db);
    m_db = nullptr;
  }
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    const std::filesystem::path aside = file.string() + ".corrupt-" + Stamp();
    std::filesystem::rename(file, aside, ec);
    // SQLite pairs these side files with the database by name, so leaving them behind would attach
    // the old journal to the new file. They are often absent, hence the ignored error.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      std::filesystem::rename(file.string() + suffix, aside.string() + suffix, ignored);
    }
    Log::Warning("EventLog: " + file.string() + " could not be used (" + error + "); moved aside to " +
                 aside.string());
    std::string again;
    // Retries only if the rename worked; otherwise the same unusable file would still be in place.
    if (!ec && OpenFile(file, again)) {
      m_persistent = true;
      return;
    }
    if (m_db) {
      sqlite3_close(m_db);
      m_db = nullptr;
    }
  }
  Log::Error("EventLog: " + file.string() + " cannot be written (" + error + "); events are kept in memory this run");
  sqlite3_open(":memory:", &m_db);
  Exec(kSchema);
}

EventLog::~EventLog() {
  if (m_db) sqlite3_close(m_db);
}

bool EventLog::OpenFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (sqlite3_open(file.string().c_str(), &m_db) != SQLITE_OK) {
    error = m_db ? sqlite3_errmsg(m_db) : "cannot open";
    return false;
  }
  sqlite3_busy_timeout(m_db, 2000);
  // sqlite3_open does not read the file yet, so a file that is no database is first noticed by
  // these statements.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec(kSchema)) {
    error = sqlite3_errmsg(m_db);
    return false;
  }
  return true;
}

bool EventLog::Exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
  if (message) sqlite3_free(message);
  return rc == SQLITE_OK;
}

bool EventLog::Append(const std::vector<StoredEvent>& events) {
  if (events.empty()) return true;
  if (!Exec("BEGIN IMMEDIATE")) {
    Log::Error(std::string("EventLog: cannot append: ") + sqlite3_errmsg(m_db));
    return false;
  }
  bool ok = true;
  {
    // A repeated id is skipped by OR IGNORE and still ends in SQLITE_DONE, so it does not fail the
    // batch. SQLITE_STATIC makes SQLite use the strings in place, which works because events
    // outlives the block.
    Stmt insert(m_db, "INSERT OR IGNORE INTO events(id, time, name, body) VALUES(?, ?, ?, ?)");
    for (const StoredEvent& e : events) {
      sqlite3_reset(insert.s);
      sqlite3_bind_text(insert.s, 1, e.id.data(), static_cast<int>(e.id.size()), SQLITE_STATIC);
      sqlite3_bind_double(insert.s, 2, e.time);
      sqlite3_bind_text(insert.s, 3, e.name.data(), static_cast<int>(e.name.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert.s, 4, e.body.data(), static_cast<int>(e.body.size()), SQLITE_STATIC);
      if (sqlite3_step(insert.s) != SQLITE_DONE) ok = false;
    }
  }
  int64_t over = 0, overUnsent = 0;
  if (ok) {
    // Count runs on the same connection and so includes the rows just inserted. With a maximum of
    // 1000 and 1003 rows, over is 3 and the three lowest seq values go; a batch larger than the
    // maximum loses its own first events too.
    over = Count() - m_maxEvents;
    if (over > 0) {
      // Must run before the DELETE, since it looks at the same oldest rows to see how many were
      // still unsent.
      Stmt unsent(m_db, "SELECT COUNT(*) FROM (SELECT sent FROM events ORDER BY seq LIMIT ?) WHERE sent = 0");
      sqlite3_bind_int64(unsent.s, 1, over);
      if (sqlite3_step(unsent.s) == SQLITE_ROW) overUnsent = sqlite3_column_int64(unsent.s, 0);
      Stmt trim(m_db, "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?)");
      sqlite3_bind_int64(trim.s, 1, over);
      if (sqlite3_step(trim.s) != SQLITE_DONE) ok = false;
    }
  }
  if (!ok || !Exec("COMMIT")) {
    Log::Error(std::string("EventLog: cannot append: ") + sqlite3_errmsg(m_db));
    Exec("ROLLBACK");
    return false;
  }
  // Counted only after COMMIT, so a rolled back trim does not show up in dropped().
  if (over > 0) {
    m_dropped += over;
    Log::Warning("EventLog: the log holds at most " + std::to_string(m_maxEvents) + " events; dropped the " +
                 std::to_string(over) + " oldest (" + std::to_string(overUnsent) + " of them never uploaded)");
  }
  return true;
}

std::vector<StoredEvent> EventLog::Select(const char* sql, int64_t limit) { return Rows(m_db, sql, limit); }

std::vector<StoredEvent> EventLog::Pending(size_t limit) {
  return Select("SELECT seq, id, time, name, body, sent FROM events WHERE sent = 0 ORDER BY seq LIMIT ?",
                static_cast<int64_t>(limit));
}

std::vector<StoredEvent> EventLog::All() {
  return Select("SELECT seq, id, time, name, body, sent FROM events ORDER BY seq", -1);
}

bool EventLog::MarkSent(const std::vector<int64_t>& seqs) {
  if (seqs.empty()) return true;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  {
    // A seq that Append has already trimmed matches no row, which is still SQLITE_DONE, so it does
    // not undo the marks of the others.
    Stmt mark(m_db, "UPDATE events SET sent = 1 WHERE seq = ?");
    for (int64_t seq : seqs) {
      sqlite3_reset(mark.s);
      sqlite3_bind_int64(mark.s, 1, seq);
      if (sqlite3_step(mark.s) != SQLITE_DONE) ok = false;
    }
  }
  if (!ok || !Exec("COMMIT")) {
    Log::Error(std::string("EventLog: cannot mark events sent: ") + sqlite3_errmsg(m_db));
    Exec("ROLLBACK");
    return false;
  }
  return true;
}

int64_t EventLog::Count() {
  Stmt q(m_db, "SELECT COUNT(*) FROM events");
  return q.s && sqlite3_step(q.s) == SQLITE_ROW ? sqlite3_column_int64(q.s, 0) : 0;
}

int64_t EventLog::PendingCount() {
  Stmt q(m_db, "SELECT COUNT(*) FROM events WHERE sent = 0");
  return q.s && sqlite3_step(q.s) == SQLITE_ROW ? sqlite3_column_int64(q.s, 0) : 0;
}

std::vector<StoredEvent> EventLog::ReadFile(const std::filesystem::path& file, std::string* error) {
  std::vector<StoredEvent> out;
  sqlite3* db = nullptr;
  // Read-only without the create flag, so a missing file is an error and is not created.
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return out;
  }
  out = Rows(db, "SELECT seq, id, time, name, body, sent FROM events ORDER BY seq", -1);
  // An empty result is ambiguous, so the connection's error code separates a log without events
  // from a failed query.
  if (out.empty() && error && sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE)
    *error = sqlite3_errmsg(db);
  sqlite3_close_v2(db);
  return out;
}

}  // namespace engine
