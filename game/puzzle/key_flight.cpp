/*
 * Steps a Slerp once per frame, the factor 2 stretching the half second to 0..1 (0.25 s gives
 * 0.5), then calls `arrived` if set.
 */
#include "game/puzzle/key_flight.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

engine::Routine KeyFlight::Fly(engine::Transform* key, engine::Vector3 end, std::function<void()> arrived) {
  engine::Vector3 start = key->position();
  start.z = 0;
  float t = 0;
  while (t < kSeconds) {
    key->SetPosition(engine::Vector3::Slerp(start, end, 2 * t));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (arrived) arrived();
}

}  // namespace game
