#pragma once
// PoolHome: the object idle pooled items wait under (the game-scene controller's object, which survives scenes).

#include <memory>

#include "engine/core/transform.h"

namespace game {

class PoolHome {
 public:
  /// Set by the game-scene controller when it is created; null forgets it.
  static void Set(engine::Transform* home);
  /// The home, or null when none was set or it has been destroyed.
  static engine::Transform* Get();
};

}  // namespace game
