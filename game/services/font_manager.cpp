/*
 * Finds font files in the system and user font folders and logs those that can show the probe
 * text. Update spreads the work over frames with m_stage: 0 lets a frame pass, 1 collects the
 * paths, and 2 probes one font per call until m_pending is empty.
 */
#include "game/services/font_manager.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace game {
namespace {

bool IsFontFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // Only ASCII capitals are lowered, so .TTF is accepted whatever the locale.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

}  // namespace

std::vector<std::filesystem::path> FontManager::SystemFontPaths() {
  std::vector<std::filesystem::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An unset, empty or relative variable adds no folder, which keeps the search independent of the
  // working directory.
  if (xdg != nullptr && xdg[0] == '/') roots.emplace_back(std::filesystem::path(xdg) / "fonts");
  if (home != nullptr && home[0] == '/') {
    roots.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    roots.emplace_back(std::filesystem::path(home) / ".fonts");
  }
  std::vector<std::filesystem::path> fonts;
  for (const std::filesystem::path& root : roots) {
    // With an error code, a failing folder check or walk step doesn't throw; it ends this root and
    // the next one starts with a fresh code.
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) continue;
    // Unreadable folders are skipped: this is a diagnostic and must never stop the start.
    auto it = std::filesystem::recursive_directory_iterator(
        root, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && IsFontFile(it->path())) fonts.push_back(it->path());
  }
  // Roots can overlap, for example when XDG_DATA_HOME is ~/.local/share, so a file may be found
  // twice. unique drops only equal neighbours, so the sort must come first.
  std::sort(fonts.begin(), fonts.end());
  fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
  return fonts;
}

int FontManager::LogCjkFonts(const std::vector<std::filesystem::path>& paths) {
  int found = 0;
  for (const std::filesystem::path& path : paths) {
    std::optional<std::string> name = engine::Font::ProbeFile(path.string(), kProbeText, 12);
    if (!name) continue;
    engine::Log::Info("System CJK Font: " + *name + " - Path: " + path.string());
    ++found;
  }
  return found;
}

void FontManager::Update() {
  // Opening every system font takes long (the CJK collections are large): the first frame is drawn first, then
  // one font is probed per frame.
  if (m_stage == 0) {
    m_stage = 1;
    return;
  }
  if (m_stage == 1) {
    m_stage = 2;
    m_pending = SystemFontPaths();
    // Reversed so that pop_back yields the sorted order cheaply: a, b, c is stored as c, b, a, and
    // a is probed first.
    std::reverse(m_pending.begin(), m_pending.end());
    return;
  }
  if (m_pending.empty()) return;
  LogCjkFonts({m_pending.back()});
  m_pending.pop_back();
}

}  // namespace game
