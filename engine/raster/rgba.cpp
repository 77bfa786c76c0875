/*
 * Converts colours between packed, byte, HSV and float forms and adjusts them. Each operation
 * returns a new colour or fills output parameters, leaving its source unchanged. Lerp, Lighter and
 * Darker clamp their amount, not the resulting channels; Saturated is the adjustment that clamps
 * its result.
 */
#include "engine/raster/rgba.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// Bits above the low 24 are ignored, so alpha comes only from the parameter.
Rgba Rgba::FromHex(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Rgba Rgba::FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

Rgba Rgba::FromHsv(float hueDegrees, float saturation, float value, float alpha) {
  float h = std::fmod(hueDegrees, 360.0f);
  // fmod keeps the sign of its input, so -30 needs this step to become 330.
  if (h < 0.0f) h += 360.0f;
  const float s = Clamp01(saturation), v = Clamp01(value);
  const float c = v * s;
  const float hp = h / 60.0f;
  // Strength of the middle channel, rising and falling within each pair of 60° sectors. Hue 90
  // gives hp = 1.5 and x = c / 2, so red is half as strong as green before m is added.
  const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  if (hp < 1) { r = c; g = x; }
  else if (hp < 2) { r = x; g = c; }
  else if (hp < 3) { g = c; b = x; }
  else if (hp < 4) { g = x; b = c; }
  else if (hp < 5) { r = x; b = c; }
  else { r = c; b = x; }
  const float m = v - c;
  return {r + m, g + m, b + m, alpha};
}

void Rgba::ToHsv(float& hueDegrees, float& saturation, float& value) const {
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const float d = mx - mn;
  value = mx;
  // Black would divide by zero, so its saturation is 0.
  saturation = mx > 0.0f ? d / mx : 0.0f;
  float h = 0.0f;
  // Near-greys have no meaningful hue and report 0.
  if (d > 1e-6f) {
    if (mx == r) h = std::fmod((g - b) / d, 6.0f);
    else if (mx == g) h = (b - r) / d + 2.0f;
    else h = (r - g) / d + 4.0f;
    h *= 60.0f;
    // Only the red case goes negative: (1, 0, 0.5) gives -30, reported as 330.
    if (h < 0.0f) h += 360.0f;
  }
  hueDegrees = h;
}

Rgba Rgba::Lerp(const Rgba& from, const Rgba& to, float t) {
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba Rgba::Lighter(float t) const {
  t = Clamp01(t);
  return {r + (1.0f - r) * t, g + (1.0f - g) * t, b + (1.0f - b) * t, a};
}

Rgba Rgba::Darker(float t) const {
  t = 1.0f - Clamp01(t);
  return {r * t, g * t, b * t, a};
}

Rgba Rgba::Saturated(float factor) const {
  const float l = Luminance();
  // The luma weights sum to 1, so luma is preserved until clamping acts; factors above 1 can push
  // channels out of range.
  return Rgba{l + (r - l) * factor, l + (g - l) * factor, l + (b - l) * factor, a}.Clamped();
}

Rgba Rgba::Clamped() const { return {Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)}; }

}  // namespace engine
