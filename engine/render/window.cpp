/*
 * Owns the one SDL window, held in s_window, together with the video and event subsystems started
 * for it. Open starts the subsystems before creating the window and Close undoes both in reverse;
 * the other calls do nothing, or report zero sizes, while no window exists.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

bool Window::Open(const WindowSettings& settings) {
  // A second call keeps the existing window and ignores the new settings.
  if (s_window) return true;
  // Fingers and the mouse are told apart by the input layer; SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: cannot start the video system: ") + SDL_GetError());
    return false;
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  int w = settings.width > 0 ? settings.width : 540;
  int h = settings.height > 0 ? settings.height : 960;
  // Fit the portrait window on smaller displays.
  SDL_Rect usable;
  // Display bounds can be queried only after the video start above. With 800 usable rows and a
  // 540x960 request, k is 740/960, giving about 416x740 in the same shape.
  if (settings.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && h > usable.h - 60) {
    float k = static_cast<float>(usable.h - 60) / static_cast<float>(h);
    w = static_cast<int>(w * k);
    h = static_cast<int>(h * k);
  }
  s_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!s_window) {
    Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
    // Balances the successful start above, so a later Open begins afresh.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_SetWindowMinimumSize(s_window, 135, 240);
  return true;
}

void Window::Close() {
  if (!s_window) return;
  SDL_DestroyWindow(s_window);
  s_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetTitle(const std::string& title) {
  if (s_window) SDL_SetWindowTitle(s_window, title.c_str());
}

void Window::Size(int& width, int& height) {
  width = height = 0;
  if (s_window) SDL_GetWindowSize(s_window, &width, &height);
}

void Window::DrawableSize(int& width, int& height) {
  width = height = 0;
  if (s_window) SDL_GetWindowSizeInPixels(s_window, &width, &height);
}

}  // namespace engine
