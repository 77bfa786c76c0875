#pragma once
// Renderer: draws the scene each frame (sorted sprites, masks, particles, text, canvases) onto the window or,
// headless, onto an offscreen surface with SDL's software renderer; takes PNG screenshots.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/window.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// RGBA8 pixels read back from a frame, top row first.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// Pixel at (x, y) with y counted from the top; transparent black outside.
  Color At(int x, int y) const;
};

class Renderer {
 public:
  /// Opens the window (or the offscreen surface) and the renderer, and hooks drawing into the frame loop.
  /// Headless needs no display (works with SDL_VIDEODRIVER=dummy). False and a log line on failure.
  static bool Open(const WindowSettings& settings = {});
  static void Close();
  static bool isOpen() { return s_renderer != nullptr; }
  static bool headless() { return s_headless; }
  static SDL_Renderer* device() { return s_renderer; }
  /// SDL's name of the backend drawing the frames ("opengl", "opengles2", "software", ...); empty when closed.
  static std::string backendName();
  /// The frames go through a graphics device (textures on the GPU), not SDL's software rasterizer.
  static bool accelerated();

  /// Draws the current state of the scene into the back buffer (no present).
  static void DrawScene();
  /// Draws and shows a frame (the frame loop calls this in its render phase).
  static void RenderFrame();
  /// Draws the current scene and writes it as PNG; false and a log line on failure.
  static bool Screenshot(const std::string& path);
  /// Draws the current scene and reads it back (output pixels).
  static FramePixels Capture();

  /// Colour of the bars around the letterboxed picture.
  static void SetLetterboxColor(Color color) { s_letterbox = color; }
  /// Maps a window position (SDL window coordinates, top-left origin) to logical screen pixels (bottom-left
  /// origin). Works without a window (identity with the y flip).
  static Vector2 WindowToScreen(float windowX, float windowY);
  /// Frames drawn since Open.
  static int64_t framesDrawn() { return s_frames; }
  /// Window frames not drawn because nothing on screen changed since the last one.
  static int64_t framesSkipped() { return s_framesSkipped; }
  /// What the next frame would draw, as a hash (equal hashes: the same picture).
  static uint64_t SceneFingerprint();
  /// The next window frame is drawn even if nothing in the scene changed (the window was exposed or resized).
  static void Invalidate() { s_invalid = true; }
  /// Scene drawables drawn in the last frame (diagnostics, tests).
  static int lastDrawCount() { return s_lastDrawCount; }

 private:
  static void UpdateViewport();
  static void DrawItems();
  static SDL_Texture* LayerTarget();
  static inline SDL_Renderer* s_renderer = nullptr;
  static inline SDL_Surface* s_surface = nullptr;
  static inline SDL_Texture* s_layer = nullptr;
  static inline int s_layerW = 0, s_layerH = 0;
  static inline bool s_headless = false;
  static inline bool s_drawHeadlessFrames = false;
  static inline uint64_t s_hook = 0;
  static inline float s_vx = 0, s_vy = 0, s_scale = 1;
  static inline int s_outW = 0, s_outH = 0;
  static inline Color s_letterbox{0, 0, 0, 1};
  static inline int64_t s_frames = 0;
  static inline int64_t s_framesSkipped = 0;
  static inline uint64_t s_lastFingerprint = 0;
  static inline double s_lastPresent = 0;
  static inline bool s_invalid = false, s_presented = false;
  static inline int s_lastDrawCount = 0;
};

}  // namespace engine
