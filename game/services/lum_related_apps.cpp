/*
 * Builds a strip of app entries, picks those to show and fetches their previews. SetData makes the
 * entries hidden; ShowRelatedApps switches the strip on, ShowEntries chooses the entries a frame
 * later, and the previews start in the frame after that. LoadVideoCrt downloads on a detached
 * thread and returns the path through ExecuteInUpdate. Queued steps test m_alive before they use
 * the unit, while m_downloads counts the running threads so that OnDestroy can wait briefly for
 * them.
 */
#include "game/services/lum_related_apps.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/core/transform.h"
#include "engine/routine/routines.h"
#include "engine/ui/scroll_view.h"
#include "game/services/desktop_opener.h"
#include "game/services/execute_in_update.h"
#include "game/services/log_manager.h"
#include "game/services/lum_game.h"
#include "game/services/lum_remote_config.h"
#include "game/services/preview_cache.h"
#include "game/services/related_apps_item.h"

namespace game {
namespace {
// While this is empty, isInstalledApp searches the desktop entries itself.
std::function<bool(const std::string&)>& InstalledOverride() {
  static std::function<bool(const std::string&)> check;
  return check;
}
ProcessLauncher* g_launcher = nullptr;

// A package identifier: letters, digits, "_" and dots between parts (so it can name a file and a URL query).
bool PackageId(const std::string& name) {
  // "org.sample.app" passes; ".app", "app." and "a..b" fail, and so does "a/b" in the loop below,
  // which keeps path separators out of file names.
  if (name.empty() || name.size() > 255 || name.front() == '.' || name.back() == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  return true;
}

std::vector<std::filesystem::path> ApplicationFolders() {
  std::vector<std::filesystem::path> out;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An absolute XDG_DATA_HOME wins; when it is unset or relative, the usual folder under HOME
  // takes its place.
  if (dataHome && dataHome[0] == '/')
    out.push_back(std::filesystem::path(dataHome) / "applications");
  else if (home && home[0] == '/')
    out.push_back(std::filesystem::path(home) / ".local" / "share" / "applications");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // An unset or empty list falls back to the two standard folders. Relative parts are skipped:
  // "/a:b:/c" gives /a/applications and /c/applications.
  std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
  std::string dir;
  while (std::getline(list, dir, ':'))
    if (!dir.empty() && dir[0] == '/') out.push_back(std::filesystem::path(dir) / "applications");
  return out;
}
}  // namespace

void LumRelatedApps::Awake() {
  Items.clear();
  s_instance = this;
  if (RelatedAppsObject) RelatedAppsObject->SetActive(false);
}

void LumRelatedApps::Start() {
  m_fetchHandle =
      LumRemoteConfig::OnFetchComplete().Subscribe([](bool) { LogManager::Log("Fetch completed , call awake async"); });
}

void LumRelatedApps::OnDestroy() {
  LumRemoteConfig::OnFetchComplete().Unsubscribe(m_fetchHandle);
  m_alive.reset();
  if (s_instance == this) s_instance = nullptr;
  // A download that is still hashing or reading TLS when the process exits runs into libraries already torn
  // down; a failed or quick one ends within this moment, and quitting never waits longer on a slow host.
  std::unique_lock<std::mutex> lock(m_downloads->mutex);
  // The wait releases the mutex while it sleeps, which lets a finishing thread lower the count.
  // The condition is tested first, so with no download running there is no delay.
  m_downloads->done.wait_for(lock, std::chrono::seconds(1), [&] { return m_downloads->running == 0; });
}

void LumRelatedApps::Init(bool isTest) { this->isTest = isTest; }

void LumRelatedApps::SetData(const RelatedAppsDataModule& data) {
  Data = data;
  // The entries are reached through Items, so their objects have to be destroyed before the list
  // is cleared.
  for (RelatedAppsItem* item : Items)
    if (item) engine::GameObject::Destroy(item->gameObject());
  Items.clear();
  // Without a scroll content the data is kept in Data, but no entry is made.
  if (!scrollContent) return;
  for (const RelatedAppInfoModule& app : data.Apps) {
    engine::GameObject* made = engine::Prefabs::Instantiate(RelatedAppsItemPrefab, scrollContent);
    RelatedAppsItem* item = made ? made->GetComponent<RelatedAppsItem>() : nullptr;
    if (!item) {
      engine::Log::Warning("LumRelatedApps: no entry template '" + RelatedAppsItemPrefab + "'");
      if (made) engine::GameObject::Destroy(made);
      // The same template serves each app, so the first failure ends the whole loop.
      return;
    }
    item->AppInfo = app;
    made->SetActive(false);
    Items.push_back(item);
  }
}

bool LumRelatedApps::stripShowing() const { return RelatedAppsObject && RelatedAppsObject->activeSelf(); }

void LumRelatedApps::ShowRelatedApps() {
  LogManager::Log("check Show related apps");
  if (!s_instance || Items.empty()) return;
  LogManager::Log("Show related apps");
  bool any = false;
  for (RelatedAppsItem* item : Items)
    if (item && item->AppInfo.Show && !item->AppInfo.VideoUrl.empty()) any = true;
  // Installed apps are not ruled out yet. If the one entry is for an installed app, the strip is
  // on until ShowEntries switches it off a frame later.
  if (RelatedAppsObject) RelatedAppsObject->SetActive(any);
  std::weak_ptr<bool> alive = m_alive;
  ExecuteInUpdate::ExecuteInNextFrame([this, alive] {
    if (!alive.expired()) ShowEntries();
  });
}

void LumRelatedApps::ShowEntries() {
  std::vector<RelatedAppsItem*> shown;
  for (RelatedAppsItem* item : Items) {
    if (!item) continue;
    const RelatedAppInfoModule& app = item->AppInfo;
    // The installed check stands last because it may search several folders; entries that are
    // switched off or have no video never reach it.
    const bool show = app.Show && !app.VideoUrl.empty() && !isInstalledApp(app.PakageName());
    item->gameObject()->SetActive(show);
    if (show) shown.push_back(item);
  }
  std::weak_ptr<bool> alive = m_alive;
  // An entry hidden in the meantime, by itself or through a parent, is passed over and starts no
  // preview.
  ExecuteInUpdate::ExecuteInNextFrame([this, alive, shown] {
    if (alive.expired()) return;
    for (RelatedAppsItem* item : shown)
      if (item->gameObject()->activeInHierarchy()) item->StartPreview();
  });
  if (scroll) scroll->SetNormalizedPosition({0, 0});
  // The final word on the strip: it stays on only if at least one entry passed.
  if (RelatedAppsObject) RelatedAppsObject->SetActive(!shown.empty());
}

void LumRelatedApps::HideRelatedApps() {
  for (RelatedAppsItem* item : Items)
    if (item) item->Stop();
  if (RelatedAppsObject) RelatedAppsObject->SetActive(false);
}

void LumRelatedApps::OpenGooglePlay(const std::string& packageName) {
  // The name is appended to the store address without escaping, so it has to pass the identifier
  // check first.
  if (!PackageId(packageName)) {
    engine::Log::Warning("Lỗi mở google play '" + packageName + "': not a package identifier");
    return;
  }
  DesktopOpener::Open(std::string(RelatedAppInfoModule::kStorePrefix) + packageName, g_launcher);
}

bool LumRelatedApps::isInstalledApp(const std::string& packageName) {
  bool installed = false;
  if (InstalledOverride()) {
    // The replacement check receives the name as given, without the identifier check.
    installed = InstalledOverride()(packageName);
  } else if (PackageId(packageName)) {
    // With an error code the file test does not throw: a folder that is missing or unreadable just
    // counts as having no entry.
    std::error_code ec;
    for (const std::filesystem::path& dir : ApplicationFolders())
      if (std::filesystem::is_regular_file(dir / (packageName + ".desktop"), ec)) installed = true;
  }
  LogManager::Log(installed ? " Bingo Pakage " + packageName + " đã cài đặt"
                            : "Pakage " + packageName + " chưa cài đặt");
  return installed;
}

void LumRelatedApps::SetInstalledCheck(std::function<bool(const std::string&)> check) {
  InstalledOverride() = std::move(check);
}

void LumRelatedApps::SetLauncher(ProcessLauncher* launcher) { g_launcher = launcher; }

void LumRelatedApps::LoadVideoCrt(const std::string& url, std::function<void(const std::string&)> onSuccess) {
  // The limits are copied out here on the calling thread, because CheckDependencies may assign new
  // settings while the download runs.
  const ServiceSettings& s = LumGame::Settings();
  const size_t maxBytes = static_cast<size_t>(s.related_apps_preview_max_bytes);
  const double timeout = s.related_apps_timeout_seconds;
  std::error_code ec;
  // Asked before the fetch, since afterwards a fresh file could not be told from a stored one.
  const bool stored = std::filesystem::is_regular_file(PreviewCache::PathFor(url), ec);
  std::weak_ptr<bool> alive = m_alive;
  // Never waited for: quitting does not hang on a slow host; the answer is dropped once the unit is gone.
  {
    std::lock_guard<std::mutex> lock(m_downloads->mutex);
    // Counted before the thread exists, so OnDestroy cannot read zero while a download is about to
    // start.
    ++m_downloads->running;
  }
  // The thread owns a share of the Downloads record, so the mutex and the count stay valid when
  // the unit goes first.
  std::thread([this, alive, url, maxBytes, timeout, stored, onSuccess, downloads = m_downloads] {
    std::string path = PreviewCache::Fetch(url, maxBytes, timeout);
    ExecuteInUpdate::ExecuteInNextFrame([this, alive, path, stored, onSuccess] {
      if (alive.expired()) return;
      // A fresh file is handed over after a short settle, as a stored one is at once.
      if (!path.empty() && !stored)
        engine::Routines::Invoke(this, 5, [onSuccess, path] { onSuccess(path); });
      else
        onSuccess(path);
    });
    // Lowered only after the answer has been queued, so a count of zero means that no thread still
    // has one to queue.
    std::lock_guard<std::mutex> lock(downloads->mutex);
    --downloads->running;
    downloads->done.notify_all();
  }).detach();
}

}  // namespace game
