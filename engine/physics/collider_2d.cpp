/*
 * Holds the settings common to all collider shapes and forwards changes to the shared
 * PhysicsWorld. Enabling registers the collider and disabling unregisters it. Geometry and density
 * setters only mark the shapes dirty, while reading the attached body or the shape count of a
 * registered collider syncs the world first.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/detail/physics_world.h"

namespace engine {
namespace {
uint64_t g_colliderOrder = 0;
}  // namespace

using physics_detail::PhysicsWorld;

Collider2D::Collider2D()
    : m_creationOrder(++g_colliderOrder), m_record(std::make_unique<physics_detail::ColliderRecord>()) {}

Collider2D::~Collider2D() {
  // Covers a collider destroyed while it is still registered.
  if (m_record && m_record->registered) PhysicsWorld::Get().UnregisterCollider(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == m_isTrigger) return;
  m_isTrigger = trigger;
  if (m_record->registered) PhysicsWorld::Get().ColliderTriggerChanged(this);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == m_offset) return;
  m_offset = offset;
  MarkShapesDirty();
}

void Collider2D::SetDensity(float density) {
  if (density == m_density) return;
  // A negative density is stored as 0.
  m_density = density < 0 ? 0 : density;
  MarkShapesDirty();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  m_material = std::move(material);
  // Notifies even when the pointer is unchanged or the collider is unregistered.
  PhysicsWorld::Get().MaterialsChanged();
}

float Collider2D::friction() const { return m_material ? m_material->friction() : 0.4f; }
float Collider2D::bounciness() const { return m_material ? m_material->bounciness() : 0.0f; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!m_record->registered) return nullptr;
  PhysicsWorld::Get().Sync();  // attachment is resolved lazily
  return m_record->rigidbody;
}

Bounds2D Collider2D::bounds() const { return PhysicsWorld::Get().ColliderBounds(this); }

bool Collider2D::OverlapPoint(Vector2 point) const { return PhysicsWorld::Get().ColliderOverlapPoint(this, point); }

int Collider2D::shapeCount() const {
  // Pending shape changes must be applied before the fixtures are counted.
  if (m_record->registered) PhysicsWorld::Get().Sync();
  return static_cast<int>(m_record->fixtures.size());
}

void Collider2D::OnEnable() { PhysicsWorld::Get().RegisterCollider(this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().UnregisterCollider(this); }
void Collider2D::OnLayerChanged() {
  if (m_record->registered) PhysicsWorld::Get().ColliderLayerChanged(this);
}
void Collider2D::OnTransformParentChanged() { PhysicsWorld::Get().HierarchyChanged(); }

void Collider2D::MarkShapesDirty() {
  // Builds nothing here, so several setters in a row can share one rebuild at the next step or
  // query.
  m_record->shapesDirty = true;
  PhysicsWorld::Get().NeedSync();
}

}  // namespace engine
