/*
 * Checks a web address and hands it to xdg-open, logging every outcome; the check comes first, so
 * a refused address never reaches a process.
 */
#include "game/services/desktop_opener.h"

#include "engine/core/log.h"
#include "game/services/process_launcher.h"
#include "game/services/safe_url.h"

namespace game {

bool DesktopOpener::Open(const std::string& url, ProcessLauncher* launcher) {
  std::string why;
  if (!SafeUrl::IsWebAddress(url, &why)) {
    engine::Log::Warning("DesktopOpener: refused to open '" + url + "': " + why);
    return false;
  }
  ProcessLauncher& run = launcher ? *launcher : SpawnProcessLauncher::Shared();
  // Zero counts as handed over; any other answer is logged and returned as false.
  if (run.Run({"xdg-open", url}, false) != 0) {
    engine::Log::Warning("DesktopOpener: xdg-open did not start for " + url);
    return false;
  }
  engine::Log::Info("DesktopOpener: opened " + url);
  return true;
}

}  // namespace game
