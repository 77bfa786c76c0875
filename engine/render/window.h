#pragma once
// Window: the SDL window of a windowed run (portrait phone shape, resizable, high-DPI aware).

#include <string>

struct SDL_Window;

namespace engine {

/// What the renderer opens.
struct WindowSettings {
  /// Title bar text.
  std::string title = "Screwfall";
  /// Logical screen size, pixels; the picture is letterboxed to this shape.
  int width = 540;
  int height = 960;
  /// No window: draw into an offscreen surface with the software renderer.
  bool headless = false;
  /// Wait for the display's refresh when presenting.
  bool vsync = true;
  bool resizable = true;
  bool highDpi = true;
  /// Shrink the window to fit a display smaller than it (off for offscreen windows of an exact size).
  bool fitDisplay = true;
  /// Headless runs draw only when a screenshot is taken unless this is set.
  bool drawHeadlessFrames = false;
};

class Window {
 public:
  /// Creates the SDL window; false (and a log line) when the video system or window cannot be created.
  static bool Open(const WindowSettings& settings);
  static void Close();
  static bool isOpen() { return s_window != nullptr; }
  static SDL_Window* handle() { return s_window; }
  static void SetTitle(const std::string& title);
  /// Window size in window coordinates (points) and in drawable pixels.
  static void Size(int& width, int& height);
  static void DrawableSize(int& width, int& height);

 private:
  static inline SDL_Window* s_window = nullptr;
};

}  // namespace engine
