#pragma once
// ParticleNailItem: the pooled burst shown where a nail is driven in; its AutoDisplayerParticle gives it back.

#include <string>

#include "engine/core/component.h"
#include "game/puzzle/pools/pooled_item.h"

namespace game {

class ParticleNailItem : public engine::Component, public PooledItem<ParticleNailItem> {
 public:
  std::string TypeName() const override { return "ParticleNailItem"; }
};

}  // namespace game
