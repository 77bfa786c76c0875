/*
 * Finds the colliders that overlap a shape or contain a point. Both queries call Sync first so
 * that moved transforms count, gather fixtures by bounding box, then filter them by layer, trigger
 * setting and an exact test. Results come out in creation order, without repeats.
 */
#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/detail/physics_world_helpers.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

// PhysicsWorld: overlap, point and ray queries.

namespace engine::physics_detail {

void PhysicsWorld::OverlapShape(const b2Shape& shape, const b2Transform& xf, uint32_t mask,
                                std::vector<Collider2D*>& out) {
  out.clear();
  Sync();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  static std::vector<b2Fixture*> found;
  found.clear();
  AabbCollector cb;
  cb.out = &found;
  m_world->QueryAABB(&cb, box);
  for (b2Fixture* f : found) {
    Collider2D* c = ColliderOf(f);
    if (!c) continue;
    // One bit per layer: a mask of 8 accepts layer 3 only, as 8 >> 3 is 1.
    if (((mask >> (c->m_record->layer & 31)) & 1u) == 0) continue;
    if (f->IsSensor() && !m_hitTriggers) continue;
    if (ShapesOverlap(shape, xf, *f->GetShape(), f->GetBody()->GetTransform())) out.push_back(c);
  }
  // A collider can own several fixtures, and std::unique drops only neighbouring repeats, so the
  // sort must come first.
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorld::OverlapPointQuery(Vector2 p, uint32_t mask, std::vector<Collider2D*>& out) {
  out.clear();
  Sync();
  b2AABB box;
  // A box of no size still finds fixtures, because Box2D counts touching boxes as overlapping.
  box.lowerBound = box.upperBound = B(p);
  static std::vector<b2Fixture*> found;
  found.clear();
  AabbCollector cb;
  cb.out = &found;
  m_world->QueryAABB(&cb, box);
  for (b2Fixture* f : found) {
    Collider2D* c = ColliderOf(f);
    if (!c) continue;
    if (((mask >> (c->m_record->layer & 31)) & 1u) == 0) continue;
    if (f->IsSensor() && !m_hitTriggers) continue;
    // Edge and chain shapes contain no points in Box2D, so they are never reported here.
    if (f->TestPoint(B(p))) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace engine::physics_detail
