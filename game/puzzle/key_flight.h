#pragma once
// KeyFlight: the half-second arc a released key flies to its lock (shared by both kinds of key).

#include <functional>

#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace engine {
class Transform;
}

namespace game {

class KeyFlight {
 public:
  static constexpr float kSeconds = 0.5f;
  /// Moves `key` from where it is (z dropped) to `end` on an arc, one step per frame, then calls `arrived`.
  static engine::Routine Fly(engine::Transform* key, engine::Vector3 end, std::function<void()> arrived);
};

}  // namespace game
