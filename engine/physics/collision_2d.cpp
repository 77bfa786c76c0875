/*
 * Looks up the other collider's object and transform, giving null when the event has no collider.
 */
#include "engine/physics/collision_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
