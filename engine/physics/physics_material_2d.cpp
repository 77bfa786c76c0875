/*
 * Stores friction and bounciness after bringing them into range. Each accepted set raises the
 * version and calls MaterialsChanged, even when the value is the same as before; a refused one
 * logs a warning and changes nothing.
 */
#include "engine/physics/physics_material_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

// The fields start at the defaults because the setters keep the old value when given NaN or
// infinity, so that value must already exist.
PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : m_name(std::move(name)), m_friction(0.4f), m_bounciness(0.0f) {
  SetFriction(friction);
  SetBounciness(bounciness);
  // The setters have raised the count by now, to 3 if both were accepted; every new material
  // starts again from 1.
  m_version = 1;
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(std::string name, float friction, float bounciness) {
  return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
}

void PhysicsMaterial2D::SetFriction(float friction) {
  if (!std::isfinite(friction)) {
    Log::Warning("PhysicsMaterial2D '" + m_name + "': friction is not a number; kept " + std::to_string(m_friction));
    return;
  }
  m_friction = std::max(0.0f, friction);
  ++m_version;
  physics_detail::PhysicsWorld::Get().MaterialsChanged();  // colliders using it pick the change up at the next sync
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
  if (!std::isfinite(bounciness)) {
    Log::Warning("PhysicsMaterial2D '" + m_name + "': bounciness is not a number; kept " +
                 std::to_string(m_bounciness));
    return;
  }
  // Out-of-range values are pulled in, not refused: 1.5 is stored as 1 and -0.2 as 0.
  m_bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  ++m_version;
  physics_detail::PhysicsWorld::Get().MaterialsChanged();  // colliders using it pick the change up at the next sync
}

}  // namespace engine
