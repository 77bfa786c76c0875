/*
 * Drives an image's alpha as a rising and falling ramp: Update advances one timer, AlphaAt turns
 * it into an alpha and Apply writes it, until OnDisable or StopWarning clears the running flag.
 */
#include "game/play_support/warning_image.h"

#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace game {

float WarningImage::AlphaAt(float timer, float fadeDuration, bool fadeIn) {
  // With a 0.75 s fade, 0.3 s gives t = 0.4.
  const float t = fadeDuration > 0 ? engine::mathf::Clamp(timer / fadeDuration, 0, 1) : 1.0f;
  return fadeIn ? t : 1 - t;
}

void WarningImage::OnEnable() {
  m_timer = 0;
  fadeIn = true;
  m_running = true;
  Apply(0);
}

void WarningImage::OnDisable() { m_running = false; }

void WarningImage::Update() {
  if (!m_running) return;
  m_timer += engine::Time::deltaTime();
  Apply(AlphaAt(m_timer, fadeDuration, fadeIn));
  if (m_timer >= fadeDuration) {
    fadeIn = !fadeIn;
    m_timer = 0;
  }
}

void WarningImage::StopWarning() {
  m_running = false;
  Apply(0);
}

void WarningImage::Apply(float alpha) {
  if (!image) return;
  engine::Color c = color;
  c.a = alpha;
  image->color = c;
}

}  // namespace game
