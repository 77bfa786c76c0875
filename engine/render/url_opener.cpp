/*
 * Passes an address to the platform through SDL_OpenURL. The last address and the running count
 * are updated before the outcome is known, so headless and failed attempts are recorded too, but
 * empty addresses are not.
 */
#include "engine/render/url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
std::string g_last;
int g_requests = 0;
}  // namespace

bool UrlOpener::OpenUrl(const std::string& url) {
  if (url.empty()) {
    Log::Warning("UrlOpener: no address to open");
    return false;
  }
  g_last = url;
  ++g_requests;
  // Nothing is opened here, yet the caller is told it succeeded.
  if (!Renderer::isOpen() || Renderer::headless()) {
    Log::Info("UrlOpener: headless, not opening " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("UrlOpener: could not open " + url + ": " + SDL_GetError());
    return false;
  }
  Log::Info("UrlOpener: opened " + url);
  return true;
}

const std::string& UrlOpener::lastUrl() { return g_last; }
int UrlOpener::requests() { return g_requests; }

}  // namespace engine
