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

// PhysicsWorld: contact pairs, the exit limbo and the callbacks.

namespace engine::physics_detail {

std::pair<uint64_t, uint64_t> PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
  uint64_t x = a->creationOrder(), y = b->creationOrder();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!a->GetUserData().pointer || !b->GetUserData().pointer) return false;
  int la = a->GetFilterData().categoryBits, lb = b->GetFilterData().categoryBits;
  if (((m_collide[la & 31] >> (lb & 31)) & 1u) == 0) return false;
  // A sensor contact only makes trigger events: when no one on either side listens, it is not worth making.
  if ((a->IsSensor() || b->IsSensor()) && !ColliderOf(a)->m_record->hearsTriggers &&
      !ColliderOf(b)->m_record->hearsTriggers)
    return false;
  return true;
}

void PhysicsWorld::QueueEvent(EventKind kind, const PairState& s, b2Contact* contact) {
  Event e;
  e.kind = kind;
  e.a = s.a;
  e.b = s.b;
  e.ta = s.ta;
  e.tb = s.tb;
  if (contact && kind == EventKind::CollisionEnter) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = std::min(2, contact->GetManifold()->pointCount);
    bool flipped = ColliderOf(contact->GetFixtureA()) != s.a;
    e.normal = flipped ? -wm.normal : wm.normal;
    for (int i = 0; i < e.pointCount; ++i) {
      e.points[i] = wm.points[i];
      e.separations[i] = wm.separations[i];
    }
    if (e.pointCount > 0) {
      b2Body* ba = contact->GetFixtureA()->GetBody();
      b2Body* bb = contact->GetFixtureB()->GetBody();
      b2Vec2 rel =
          bb->GetLinearVelocityFromWorldPoint(wm.points[0]) - ba->GetLinearVelocityFromWorldPoint(wm.points[0]);
      e.relVelocity = flipped ? -rel : rel;
    }
  }
  m_events.push_back(std::move(e));
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  auto key = KeyOf(ca, cb);
  PairState& s = m_pairs[key];
  if (s.count++ > 0) return;  // another piece of the same two colliders already touches
  s.trigger = trigger;
  s.a = ca;
  s.b = cb;
  s.ta = ca->lifeToken();
  s.tb = cb->lifeToken();
  for (size_t i = 0; i < m_limbo.size(); ++i) {
    if (m_limbo[i].key != key) continue;
    PairState old = std::move(m_limbo[i].state);
    m_limbo.erase(m_limbo.begin() + static_cast<std::ptrdiff_t>(i));
    if (old.trigger == trigger) return;  // the same contact, back after a rebuild
    QueueEvent(old.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, old, nullptr);
    break;
  }
  QueueEvent(trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, s, contact);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  auto it = m_pairs.find(KeyOf(ca, cb));
  if (it == m_pairs.end()) return;
  if (--it->second.count > 0) return;
  PairState s = std::move(it->second);
  auto key = it->first;
  m_pairs.erase(it);
  if (m_suppressExits > 0) {
    m_limbo.push_back({key, std::move(s), 0});
    return;
  }
  QueueEvent(s.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, s, nullptr);
}

void PhysicsWorld::AgeLimbo() {
  // Everything still here went through a whole step without touching again: it really ended.
  for (auto& l : m_limbo)
    QueueEvent(l.state.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, l.state, nullptr);
  m_limbo.clear();
}

void PhysicsWorld::DeliverTo(GameObject* target, const std::weak_ptr<LifeToken>& targetToken, const Event& e,
                             bool sideA) {
  // Most objects have no component that listens to this kind of event: they cost no snapshot.
  int hook = e.kind == EventKind::CollisionEnter  ? GameObject::kCollisionEnter
             : e.kind == EventKind::CollisionExit ? GameObject::kCollisionExit
             : e.kind == EventKind::TriggerEnter  ? GameObject::kTriggerEnter
                                                  : GameObject::kTriggerExit;
  std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>>& comps = m_deliverComponents;
  comps.clear();
  for (const auto& c : target->components())
    if (c->hookMask() & hook) comps.emplace_back(c.get(), c->lifeToken());
  if (comps.empty()) return;
  Collider2D* self = sideA ? e.a : e.b;
  Collider2D* other = sideA ? e.b : e.a;
  Collision2D col;
  bool collision = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit;
  if (collision) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->m_record->rigidbody;
    col.otherRigidbody = self->m_record->rigidbody;
    if (e.kind == EventKind::CollisionEnter) {
      // Seen from this side: the normal points from the other collider towards this one.
      b2Vec2 n = sideA ? -e.normal : e.normal;
      col.contactCount = e.pointCount;
      for (int i = 0; i < e.pointCount; ++i)
        col.contacts[static_cast<size_t>(i)] = {V(e.points[i]), V(n), e.separations[i]};
      col.relativeVelocity = V(sideA ? e.relVelocity : -e.relVelocity);
    }
  }
  // A callback may destroy (even at once) or add components, or the whole object: walk the snapshot and check each
  // component's token before the call, never the live list.
  for (auto& [comp, token] : comps) {
    // Earlier callbacks may have destroyed or deactivated anything involved.
    if (!Alive(targetToken) || !Alive(e.ta) || !Alive(e.tb)) return;
    if (!target->activeInHierarchy() || target->destroyPending()) return;
    if (!Alive(token) || comp->destroyed() || comp->destroyPending()) continue;
    switch (e.kind) {
      case EventKind::CollisionEnter: comp->OnCollisionEnter2D(col); break;
      case EventKind::CollisionExit: comp->OnCollisionExit2D(col); break;
      case EventKind::TriggerEnter: comp->OnTriggerEnter2D(other); break;
      case EventKind::TriggerExit: comp->OnTriggerExit2D(other); break;
    }
  }
}

void PhysicsWorld::Deliver() {
  m_delivering.clear();
  m_delivering.swap(m_events);  // events raised by the callbacks wait for the next step
  for (const Event& e : m_delivering) {
    for (int side = 0; side < 2; ++side) {
      if (!Alive(e.ta) || !Alive(e.tb)) break;
      Collider2D* self = side == 0 ? e.a : e.b;
      GameObject* g = self->gameObject();
      if (!g) continue;
      Rigidbody2D* rb = self->m_record->rigidbody;
      GameObject* rbObject = rb && !rb->destroyed() ? rb->gameObject() : nullptr;
      std::weak_ptr<LifeToken> rbToken = rbObject ? rb->lifeToken() : std::weak_ptr<LifeToken>{};
      std::weak_ptr<LifeToken> rbObjectToken = rbObject ? rbObject->lifeToken() : std::weak_ptr<LifeToken>{};
      DeliverTo(g, g->lifeToken(), e, side == 0);
      // The body's object hears its child colliders too, unless the first callback changed or destroyed them.
      if (rbObject && rbObject != g && Alive(e.ta) && Alive(e.tb) && Alive(rbToken) && Alive(rbObjectToken) &&
          self->m_record->rigidbody == rb)
        DeliverTo(rbObject, rbObjectToken, e, side == 0);
    }
  }
  m_delivering.clear();
}

}  // namespace engine::physics_detail
