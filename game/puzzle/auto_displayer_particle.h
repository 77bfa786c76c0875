#pragma once
// AutoDisplayerParticle: when its object becomes active, plays the particle and, after the effect's duration,
// gives its ParticleNailItem back to the pool.

#include <string>

#include "engine/core/component.h"
#include "engine/routine/routines.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleNailItem;

class AutoDisplayerParticle : public engine::Component {
 public:
  /// The effect (on this object or a child).
  engine::ParticleSystem* particle = nullptr;
  /// The pooled item this displayer gives back.
  ParticleNailItem* particleNail = nullptr;
  /// Seconds to wait when there is no effect.
  float fallbackSeconds = 0.5f;

  void Awake() override;
  void OnEnable() override;
  std::string TypeName() const override { return "AutoDisplayerParticle"; }

 private:
  engine::InvokeHandle m_invoke = 0;
};

}  // namespace game
