#pragma once
// Image: an RGBA8 picture with straight (non-premultiplied) alpha, rows top to bottom, ready for upload.
//
// Straight alpha was chosen because it is what SDL surfaces in SDL_PIXELFORMAT_RGBA32 expect and what PNG
// stores; fully transparent pixels still carry the colour of their neighbours' paint where the art sets it,
// so bilinear filtering on the GPU does not fringe towards black.

#include <cstdint>
#include <vector>

#include "engine/raster/rgba.h"

namespace engine {

class Image {
 public:
  Image() = default;
  /// A transparent picture of the given size (negative sizes count as 0).
  Image(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_width <= 0 || m_height <= 0; }
  /// Bytes per row (width × 4).
  int Pitch() const { return m_width * 4; }

  /// R, G, B, A bytes per pixel, row-major, top row first.
  const std::vector<uint8_t>& Pixels() const { return m_pixels; }
  std::vector<uint8_t>& Pixels() { return m_pixels; }
  const uint8_t* Data() const { return m_pixels.data(); }

  /// One channel (0 red .. 3 alpha); 0 outside the picture.
  uint8_t Channel(int x, int y, int channel) const;
  /// Alpha of a pixel in 0..1; 0 outside the picture.
  float Alpha(int x, int y) const { return Channel(x, y, 3) / 255.0f; }
  /// Pixel as a float colour; transparent outside the picture.
  Rgba PixelColor(int x, int y) const;
  /// Writes a pixel (clamped and rounded); ignored outside the picture.
  void SetPixel(int x, int y, const Rgba& c);
  void Fill(const Rgba& c);

  /// Area-averaged resample to a new size (premultiplied internally so transparent pixels do not bleed).
  Image Resized(int width, int height) const;
  /// A copy of a rectangle; parts outside the picture are transparent.
  Image Cropped(int x, int y, int width, int height) const;

  bool operator==(const Image& o) const {
    return m_width == o.m_width && m_height == o.m_height && m_pixels == o.m_pixels;
  }

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_pixels;
};

}  // namespace engine
