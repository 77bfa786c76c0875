/*
 * Picks a prize sector by weight and works out the angles that stop a wheel on it. A caller draws
 * an index, animates from StartValue to EndValue and turns the wheel by minus the value.
 */
#include "game/lucky_spin/spin_draw.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

int SpinDraw::Draw(const std::vector<int32_t>& weights, const RangeFn& range) {
  std::vector<int> bag;
  // Weights 2, 0, 1 fill the bag with 0, 0, 2: sector 0 wins two times in three and sector 1
  // never.
  for (size_t i = 0; i < weights.size(); ++i)
    for (int32_t k = 0; k < weights[i]; ++k) bag.push_back(static_cast<int>(i));
  if (bag.empty()) {
    engine::Log::Warning("SpinDraw: no sector has a weight; nothing drawn");
    return -1;
  }
  // Fisher–Yates: every order equally likely, so the first entry is sector i with chance weight_i / sum.
  for (int i = static_cast<int>(bag.size()) - 1; i > 0; --i) std::swap(bag[static_cast<size_t>(i)], bag[static_cast<size_t>(range(0, i + 1))]);
  return bag.front();
}

int SpinDraw::Draw(const std::vector<int32_t>& weights) {
  return Draw(weights, [](int a, int b) { return engine::Random::Range(a, b); });
}

float SpinDraw::StartValue(float z) { return -(z + kExtraDegrees); }

// With the wheel at 90, rot 60, t 2 and j 10, the value runs from -3690 to 250. The wheel starts
// at its present 90 without a jump and ends at 110, 10 short of the sector's 120.
float SpinDraw::EndValue(float rot, int t, int j) { return 360.0f - rot * static_cast<float>(t) + static_cast<float>(j); }

float SpinDraw::WheelAngle(float value) {
  float a = std::fmod(-value, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

float SpinDraw::OffCentre(float wheelAngle, float rot, int t) {
  float d = std::fmod(wheelAngle - rot * static_cast<float>(t), 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace game
