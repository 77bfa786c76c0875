#pragma once
// Screen: size of the logical screen that cameras and canvases map to (pixels, origin bottom-left, y up).

namespace engine {

class Screen {
 public:
  /// Logical width in pixels (540 until a renderer says otherwise).
  static int width() { return s_width; }
  /// Logical height in pixels (960 until a renderer says otherwise).
  static int height() { return s_height; }
  /// Output pixels per logical pixel (above 1 on high-DPI displays).
  static float dpiScale() { return s_dpiScale; }
  /// Set by the renderer when the window opens or resizes; tests may set it directly.
  static void SetSize(int width, int height, float dpiScale = 1.0f);

 private:
  static inline int s_width = 540;
  static inline int s_height = 960;
  static inline float s_dpiScale = 1.0f;
};

}  // namespace engine
