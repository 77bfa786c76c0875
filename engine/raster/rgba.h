#pragma once
// Rgba: a straight-alpha RGBA colour with float channels in 0..1, the rasteriser's unit of paint.

#include <cstdint>

namespace engine {

struct Rgba {
  /// Red, 0..1.
  float r = 0.0f;
  /// Green, 0..1.
  float g = 0.0f;
  /// Blue, 0..1.
  float b = 0.0f;
  /// Opacity, 0..1 (straight: the colour channels are not multiplied by it).
  float a = 1.0f;

  constexpr Rgba() = default;
  constexpr Rgba(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Rgba&) const = default;

  /// From 0xRRGGBB.
  static Rgba FromHex(uint32_t rgb, float alpha = 1.0f);
  /// From 8-bit channels.
  static Rgba FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);
  /// Hue in degrees (any value, wraps), saturation and value 0..1.
  static Rgba FromHsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);
  /// Channel-wise interpolation of all four channels, t clamped to 0..1.
  static Rgba Lerp(const Rgba& from, const Rgba& to, float t);

  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Moves the colour towards white by t (0..1); alpha unchanged.
  Rgba Lighter(float t) const;
  /// Moves the colour towards black by t (0..1); alpha unchanged.
  Rgba Darker(float t) const;
  /// Channel-wise product (tinting).
  Rgba Multiplied(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  /// Rec. 709 luma of the colour channels.
  float Luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
  /// Scales the saturation around the luma (0 grey, 1 unchanged, >1 more vivid); result clamped.
  Rgba Saturated(float factor) const;
  /// All channels clamped to 0..1.
  Rgba Clamped() const;
  /// Hue in degrees 0..360, saturation and value 0..1.
  void ToHsv(float& hueDegrees, float& saturation, float& value) const;
};

}  // namespace engine
