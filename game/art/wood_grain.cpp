/*
 * Colours a board point by bending ring lines with seeded noise, darkening the tint where streaks
 * and fibres fall, then pulling the strongest lines towards a darker shade prepared once in the
 * constructor.
 */
#include "game/art/wood_grain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using engine::Rgba;

WoodGrain::WoodGrain(const Rgba& tint, uint32_t seed, float grain)
    : m_noise(seed), m_tint(tint), m_dark(tint.Darker(0.32f).Saturated(1.25f)), m_grain(grain) {}

Rgba WoodGrain::At(float a, float b) const {
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  const float warp = m_noise.Fbm(a * 0.45f, b * 1.6f, 3);
  const float rings = b * 5.2f + warp * 1.7f;
  const float ph = rings - std::floor(rings);
  // Phase 0 gives c1 = 1 and a full streak; a quarter ring away c1 = 0.5, and the eighth power
  // leaves about 0.004.
  const float c1 = 0.5f + 0.5f * std::cos(kTau * ph);
  float streak = c1 * c1;
  streak *= streak;
  streak *= streak;  // ^8: thin late-wood lines
  const float ph2 = rings * 2.3f + 0.37f;
  const float c2 = 0.5f + 0.5f * std::cos(kTau * (ph2 - std::floor(ph2)));
  float streak2 = c2 * c2;
  streak2 *= streak2;
  streak2 *= streak2;
  streak2 *= streak2;
  const float strength = std::clamp(0.6f + 0.5f * m_noise.Perlin(a * 0.3f + 11.0f, b * 0.9f), 0.1f, 1.0f);
  const float fibre = m_noise.Perlin(a * 1.2f, b * 34.0f) * 0.6f + m_noise.Perlin(a * 3.1f + 7.0f, b * 80.0f) * 0.4f;
  const float broad = m_noise.Fbm(a * 0.6f + 5.0f, b * 0.9f, 2);
  const float lines = streak * strength;
  // m_grain scales the streak and fibre terms but not the broad one, so slight variation remains
  // at grain 0.
  const float value =
      1.0f + 0.06f * broad - m_grain * (0.13f * lines + 0.06f * streak2 + 0.05f * (fibre * 0.5f + 0.5f));
  const Rgba c(m_tint.r * value, m_tint.g * value, m_tint.b * value, 1.0f);
  return Rgba::Lerp(c, m_dark, 0.32f * lines * m_grain).Clamped();
}

}  // namespace game
