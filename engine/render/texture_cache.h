#pragma once
// TextureCache: named RGBA pictures kept on the CPU and uploaded to the renderer on first draw.
//
// The game registers its procedural art here by name; sprites, materials and fonts refer to textures by that name.
// Pixels stay on the CPU side so that effects which rewrite pictures (dissolve, masks) can read them, and so that
// registration works before a renderer exists or after it has been re-created.
// This header deliberately pulls in no maths or raster headers, so the art code can include it freely.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Image;

class TextureCache {
 public:
  /// Registers (or replaces) a texture from a straight-alpha RGBA8 picture. pixelsPerUnit is the default for
  /// sprites made from the whole texture.
  static void Register(const std::string& name, const Image& image, float pixelsPerUnit = 100.0f);
  /// Same from raw straight-alpha RGBA8 rows, top row first, `width * 4` bytes per row.
  static void RegisterPixels(const std::string& name, int width, int height, const uint8_t* rgba,
                             float pixelsPerUnit = 100.0f);
  static void RegisterPixels(const std::string& name, int width, int height, std::vector<uint8_t>&& rgba,
                             float pixelsPerUnit = 100.0f);
  /// Loads a picture file (PNG, ...) through SDL_image; false and a log line when it cannot be read.
  static bool LoadFile(const std::string& name, const std::string& path, float pixelsPerUnit = 100.0f);

  static bool Has(const std::string& name);
  static void Unregister(const std::string& name);
  /// Forgets every texture.
  static void Clear();
  /// Size in pixels; false for an unknown name.
  static bool Size(const std::string& name, int& width, int& height);
  static float PixelsPerUnit(const std::string& name);
  /// CPU pixels (RGBA8, straight alpha) or null for an unknown name.
  static const std::vector<uint8_t>* Pixels(const std::string& name);
  /// Grows each time the texture is registered again; 0 for an unknown name.
  static uint64_t Version(const std::string& name);
  /// Names in sorted order.
  static std::vector<std::string> Names();

  /// Device texture for the current renderer, uploaded or refreshed as needed; null when unknown or no renderer.
  /// Logs an unknown name once.
  static SDL_Texture* Acquire(const std::string& name);
  /// Called by the renderer: textures for a new device (null when it closes).
  static void SetDevice(SDL_Renderer* renderer);
  /// Pictures sent to a device so far (first uploads and refreshes after a repaint; diagnostics, tests).
  static uint64_t uploads();
};

}  // namespace engine
