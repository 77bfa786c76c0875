#pragma once
// PhysicsMaterial2D: surface settings (friction, bounciness) shared by many colliders and changeable at run time.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PhysicsMaterial2D {
 public:
  explicit PhysicsMaterial2D(std::string name = "PhysicsMaterial2D", float friction = 0.4f, float bounciness = 0.0f);
  /// Convenience: a material to share between colliders.
  static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction = 0.4f, float bounciness = 0.0f);

  const std::string& name() const { return m_name; }
  /// Coulomb friction coefficient (>= 0); two surfaces mix as sqrt(a * b). Reaches live contacts before the next step.
  float friction() const { return m_friction; }
  void SetFriction(float friction);
  /// Restitution 0..1; the bouncier of two surfaces wins. Reaches live contacts before the next step.
  float bounciness() const { return m_bounciness; }
  void SetBounciness(float bounciness);
  /// Grows on every change; colliders compare it to pick changes up without a callback list.
  uint64_t version() const { return m_version; }

 private:
  std::string m_name;
  float m_friction;
  float m_bounciness;
  uint64_t m_version = 1;
};

}  // namespace engine
