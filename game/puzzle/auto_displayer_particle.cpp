/*
 * Replays the effect on each enable and returns the item to its pool after the effect's total
 * duration, or after fallbackSeconds without an effect.
 */
#include "game/puzzle/auto_displayer_particle.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/puzzle/particle_nail_item.h"

namespace game {

void AutoDisplayerParticle::Awake() {
  if (!particle) particle = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (!particleNail) particleNail = gameObject()->GetComponent<ParticleNailItem>();
}

void AutoDisplayerParticle::OnEnable() {
  float wait = fallbackSeconds;
  if (particle) {
    particle->Clear();
    particle->Play();
    wait = particle->totalDuration();
  }
  // A return still pending from an earlier enable would otherwise hand the item back too early.
  engine::Routines::CancelInvoke(m_invoke);
  m_invoke = engine::Routines::Invoke(this, wait, [this] {
    if (particleNail) particleNail->ResetPool();
  });
}

}  // namespace game
