/*
 * Delivers reminders through systemd user timers, or from the running game when timers cannot be
 * used, and shows them with libnotify. Schedule stores a timer reminder in the pending file and
 * queues the systemd-run call; the timer later starts this same executable with the unit name, by
 * which ShowStoredReminder finds the text in that file. Reminders kept in the game wait for Poll.
 * One worker thread runs the queued jobs, so callers do not wait for them. The mutex guards just
 * the queue and the stop flag, so jobs carry copies and leave the reminder lists alone.
 */
#include "game/services/desktop_notification_service.h"

#include <libnotify/notify.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/services/process_launcher.h"

namespace game {
namespace {

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A path handed to a timer's command line: systemd expands "$VAR" and "%x" there, so such paths are refused.
bool CommandLineSafe(const std::string& path) {
  if (path.empty()) return false;
  for (char c : path)
    if (c == '$' || c == '%' || c == '\\' || std::iscntrl(static_cast<unsigned char>(c))) return false;
  return true;
}

// A missing key or a value that is not text reads as empty, so a damaged entry does not throw.
std::string Text(const engine::Json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The program a timer will start. On failure the path is empty, which CommandLineSafe refuses, so
// the reminder stays in the game.
std::string OwnExecutable() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

}  // namespace

// A launcher passed in must outlive this object, since queued jobs still use it while the
// destructor waits.
DesktopNotificationService::DesktopNotificationService(std::filesystem::path dataDir, ProcessLauncher* launcher)
    : m_dataDir(std::move(dataDir)), m_launcher(launcher ? launcher : &SpawnProcessLauncher::Shared()) {
  // Started in the body, when the mutex, the queue and the other members already exist.
  m_worker = std::thread([this] { Work(); });
}

DesktopNotificationService::~DesktopNotificationService() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the lock, so the worker cannot check the flag, miss the change and then sleep
    // through the wake-up.
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void DesktopNotificationService::Enqueue(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
  }
  m_wake.notify_one();
}

void DesktopNotificationService::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
      // The jobs left at quit are timer hand-overs and cancels: finish them, they are quick.
      if (m_jobs.empty()) return;
      // Taken out under the lock but run after it is released, so a slow job does not hold up
      // Enqueue.
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
  }
}

bool DesktopNotificationService::Available(std::string& why) {
  if (!notify_is_initted() && !notify_init("Screwfall")) {
    why = "libnotify could not start";
    return false;
  }
  char* name = nullptr;
  // Starting libnotify does not prove that a server is running, so one is asked for its name. The
  // name is ours to free.
  if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
    why = "no notification server answers on the session bus";
    return false;
  }
  g_free(name);
  return true;
}

bool DesktopNotificationService::HaveUserTimers() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || runtime[0] != '/') return false;
  std::error_code ec;
  // The socket systemd's user manager keeps in the runtime directory shows that it is running; a
  // failed lookup counts as absent.
  return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

// Reduces an id to characters that fit a unit name: "Daily #1" becomes "Daily1", and an id with
// nothing left becomes "R". Different ids can end up equal, so Schedule adds more to make the unit
// unique.
std::string DesktopNotificationService::SafeId(const std::string& id) {
  std::string out;
  for (char c : id)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') out += c;
  if (out.size() > 64) out.resize(64);
  return out.empty() ? "R" : out;
}

bool DesktopNotificationService::Schedule(const ScheduledReminder& reminder) {
  Pending p;
  p.id = SafeId(reminder.id);
  p.title = reminder.title;
  p.body = reminder.body;
  // A zero or negative delay becomes one second, so the due time lies ahead.
  const int64_t delay = std::max<int64_t>(1, reminder.delaySeconds);
  p.due = UnixNow() + delay;
  const std::string exe = OwnExecutable();
  const std::string dataDir = m_dataDir.string();
  if (!HaveUserTimers() || !CommandLineSafe(exe) || !CommandLineSafe(dataDir)) {
    engine::Log::Info("Notifications: reminder " + p.id + " waits in the game (" +
                      (HaveUserTimers() ? "its path cannot go on a timer's command line" : "no user timer service") +
                      "); it is shown only if the game is still running then");
    m_inGame.push_back(std::move(p));
    return true;
  }
  // The time separates runs of the game and the sequence number separates reminders made in the
  // same second: id "daily" gives the prefix, then "daily-1700000000-1".
  p.unit = std::string(kUnitPrefix) + p.id + "-" + std::to_string(UnixNow()) + "-" + std::to_string(++m_sequence);
  m_pending.push_back(p);
  // Stored before the timer is requested, because the process it starts finds the text by unit
  // name in this file.
  WritePending();
  // "--collect" lets systemd drop the unit even after a failed run, and AccuracySec narrows the
  // default tolerance of one minute. Everything after "--" is the command the timer runs.
  std::vector<std::string> argv = {"systemd-run",
                                   "--user",
                                   "--quiet",
                                   "--collect",
                                   "--unit=" + p.unit,
                                   "--on-active=" + std::to_string(delay) + "s",
                                   "--timer-property=AccuracySec=1s",
                                   "--",
                                   exe,
                                   "--show-reminder",
                                   p.unit,
                                   "--data-dir",
                                   dataDir};
  // The job captures this pointer and its own copies of the texts, not the service's lists, which
  // the calling thread may change meanwhile.
  ProcessLauncher* launcher = m_launcher;
  Enqueue([launcher, argv = std::move(argv), unit = p.unit] {
    const int rc = launcher->Run(argv, true);
    if (rc != 0)
      engine::Log::Warning("Notifications: systemd-run did not take " + unit + " (status " + std::to_string(rc) + ")");
  });
  // True means the request was queued; systemd-run's own answer arrives on the worker and is just
  // logged.
  return true;
}

void DesktopNotificationService::CancelAll() {
  // The file can also name timers set by an earlier run, which m_pending does not know.
  std::vector<Pending> all = ReadPending();
  all.insert(all.end(), m_pending.begin(), m_pending.end());
  m_pending.clear();
  m_inGame.clear();
  if (all.empty()) return;
  // The list is empty by now, so this clears the file. A timer that fires before it is stopped
  // finds no entry and shows nothing.
  WritePending();
  ProcessLauncher* launcher = m_launcher;
  std::vector<std::string> argv = {"systemctl", "--user", "stop", "--quiet"};
  // Names read from the file go onto a command line, so a unit is passed on only if it has our
  // prefix and SafeId would leave it unchanged.
  for (const Pending& p : all)
    if (!p.unit.empty() && p.unit.rfind(kUnitPrefix, 0) == 0 && SafeId(p.unit) == p.unit)
      argv.push_back(p.unit + ".timer");
  // Four entries are the fixed words of the command, so there is no unit to stop.
  if (argv.size() == 4) return;
  engine::Log::Info("Notifications: cancelling " + std::to_string(argv.size() - 4) + " pending reminder(s)");
  Enqueue([launcher, argv = std::move(argv)] { launcher->Run(argv, true); });
}

// Reminders kept in the game appear only through this call, so it has to be made regularly while
// the game runs.
void DesktopNotificationService::Poll() {
  if (m_inGame.empty()) return;
  const int64_t now = UnixNow();
  for (size_t i = 0; i < m_inGame.size();) {
    if (m_inGame[i].due > now) {
      ++i;
      continue;
    }
    // The texts are copied into the job because the entry is erased right after. The index then
    // stays put, as the next reminder has moved into its place.
    Enqueue([title = m_inGame[i].title, body = m_inGame[i].body] { ShowNow(title, body); });
    m_inGame.erase(m_inGame.begin() + static_cast<long>(i));
  }
}

bool DesktopNotificationService::ShowNow(const std::string& title, const std::string& body) {
  // Started on demand, since a process that shows one stored reminder may not have called
  // Available.
  if (!notify_is_initted() && !notify_init("Screwfall")) {
    engine::Log::Warning("Notifications: libnotify could not start");
    return false;
  }
  // Servers read the body as markup: the configured text is shown as it stands, never as tags.
  gchar* escaped = g_markup_escape_text(body.c_str(), -1);
  NotifyNotification* n = notify_notification_new(title.c_str(), escaped, "screwfall");
  g_free(escaped);
  notify_notification_set_urgency(n, NOTIFY_URGENCY_NORMAL);
  // GLib expects the error pointer to be null on entry; when it is filled, the error is ours to
  // free.
  GError* error = nullptr;
  const bool ok = notify_notification_show(n, &error);
  if (!ok) {
    engine::Log::Warning(std::string("Notifications: the server refused the reminder: ") +
                         (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
  }
  // Drops our reference on success and failure alike; a message already shown stays with the
  // server.
  g_object_unref(G_OBJECT(n));
  return ok;
}

// Rewrites the whole file from m_pending; reminders waiting in the game are not stored, as they
// end with it.
void DesktopNotificationService::WritePending() {
  engine::Json list = engine::Json::array();
  for (const Pending& p : m_pending)
    list.push_back({{"id", p.id}, {"unit", p.unit}, {"title", p.title}, {"body", p.body}, {"due", p.due}});
  std::error_code ec;
  std::filesystem::create_directories(m_dataDir, ec);
  const std::filesystem::path file = m_dataDir / kPendingFile;
  const std::filesystem::path temp = m_dataDir / (std::string(kPendingFile) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << engine::JsonDump(list);
    if (!out) {
      engine::Log::Warning("Notifications: could not write " + temp.string());
      return;
    }
  }
  // The stream is closed by now, so its data has left the buffer. The rename swaps the file in one
  // step, and a reminder process opens either the old list or the new one.
  std::filesystem::rename(temp, file, ec);
  if (ec) engine::Log::Warning("Notifications: could not replace " + file.string() + ": " + ec.message());
}

// A missing file, invalid JSON or a top level that is not an array gives an empty list, and
// entries that are not objects are skipped.
std::vector<DesktopNotificationService::Pending> DesktopNotificationService::ReadPending() const {
  std::vector<Pending> out;
  std::ifstream in(m_dataDir / kPendingFile, std::ios::binary);
  if (!in) return out;
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonResult<engine::Json> parsed = engine::JsonParse(text.str(), kPendingFile);
  if (!parsed.Ok() || !parsed.Value().is_array()) return out;
  for (const engine::Json& e : parsed.Value()) {
    if (!e.is_object()) continue;
    Pending p;
    p.id = Text(e, "id");
    p.unit = Text(e, "unit");
    p.title = Text(e, "title");
    p.body = Text(e, "body");
    // A missing due time, or one that is not an integer, becomes 0.
    p.due = e.contains("due") && e["due"].is_number_integer() ? e["due"].get<int64_t>() : 0;
    out.push_back(std::move(p));
  }
  return out;
}

// Shows the reminder stored under a unit name and returns 0 if the server took it, 1 if it refused
// or no entry matches. It calls ShowNow directly instead of queueing, because the caller needs the
// result.
int DesktopNotificationService::ShowStoredReminder(const std::filesystem::path& dataDir, const std::string& key) {
  // Made just to read the file; its worker gets no jobs and is joined on return.
  DesktopNotificationService reader(dataDir);
  for (const Pending& p : reader.ReadPending())
    if (p.unit == key) return ShowNow(p.title, p.body) ? 0 : 1;
  engine::Log::Warning("Notifications: no stored reminder " + SafeId(key) + " (cancelled since)");
  return 1;
}

}  // namespace game
