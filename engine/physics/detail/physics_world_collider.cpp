/*
 * Turns Collider2D components into Box2D fixtures and keeps them in step with their transforms,
 * owners and materials. Registering only sets flags; SyncCollider then runs ResolveAttachment to
 * pick the nearest Rigidbody2D or a static body of the collider's own, and BuildFixtures to make
 * the shapes. ColliderRecord holds what was last built, such as the chain, scale, layer and
 * material, so a sync can tell whether anything needs redoing. Rebuilds that should go unnoticed
 * run under m_suppressExits, so contacts that carry on do not report an exit. The bounds and point
 * queries sync first.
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

// PhysicsWorld: colliders, their fixtures and the body each hangs on.

namespace engine::physics_detail {

void PhysicsWorld::RegisterCollider(Collider2D* c) {
  m_syncNeeded = true;
  ColliderRecord& r = *c->m_record;
  if (r.registered) return;
  r.registered = true;
  r.attachDirty = true;
  r.shapesDirty = true;
  // Read here because BuildFixtures takes the layer from the record, not from the object.
  r.layer = c->gameObject()->layer();
  m_colliders.push_back(c);
}

void PhysicsWorld::UnregisterCollider(Collider2D* c) {
  m_syncNeeded = true;
  ColliderRecord& r = *c->m_record;
  if (!r.registered) return;
  // Not wrapped in m_suppressExits, unlike a re-attachment: the collider is going away, so its
  // contacts really end.
  DetachCollider(c);
  r.registered = false;
  std::erase(m_colliders, c);
}

void PhysicsWorld::ColliderTriggerChanged(Collider2D* c) {
  // The fixtures are rebuilt rather than switched in place; BuildFixtures sees that builtTrigger
  // differs and lets the old contacts report their exit.
  c->m_record->shapesDirty = true;
  m_syncNeeded = true;
}

void PhysicsWorld::ColliderLayerChanged(Collider2D* c) {
  m_syncNeeded = true;
  ColliderRecord& r = *c->m_record;
  r.layer = c->gameObject()->layer();
  // With no fixtures yet, the stored layer is enough: BuildFixtures will use it.
  if (r.fixtures.empty()) return;
  for (b2Fixture* f : r.fixtures) {
    b2Filter fl = f->GetFilterData();
    // The category holds the layer number itself, not a bit: layer 5 is stored as 5, not as 1 <<
    // 5. The 32 layers would not fit in 16 bits as flags.
    fl.categoryBits = static_cast<uint16>(r.layer);
    f->SetFilterData(fl);  // refilters its contacts
  }
  if (r.body && r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
  PokeNewContacts();
}

// Compares in place: child colliders of a moving body are checked every step, and that must not allocate.
bool PhysicsWorld::ChainMatches(const Collider2D* c, const Transform* bodyTransform,
                                const std::vector<ChainLink>& chain) {
  size_t i = 0;
  for (const Transform* t = c->transform(); t && t != bodyTransform; t = t->parent(), ++i) {
    if (i >= chain.size()) return false;
    const ChainLink& l = chain[i];
    if (l.transform != t || !(l.localPosition == t->localPosition()) || !(l.localRotation == t->localRotation()) ||
        !(l.localScale == t->localScale()))
      return false;
  }
  // Catches a chain that got shorter. If two links were stored and the middle object is gone, the
  // loop ends with i = 1 and the chain no longer matches.
  return i == chain.size();
}

// The links run from the collider's own transform upwards and stop before the body's, whose
// movement must not count as a change of shape.
std::vector<ChainLink> PhysicsWorld::ChainOf(const Collider2D* c, const Transform* bodyTransform) const {
  std::vector<ChainLink> chain;
  for (const Transform* t = c->transform(); t && t != bodyTransform; t = t->parent())
    chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
  return chain;
}

void PhysicsWorld::ResolveAttachment(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
  r.attachDirty = false;
  Rigidbody2D* found = nullptr;
  for (Transform* t = c->transform(); t && !found; t = t->parent()) {
    for (auto& comp : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
      // Only a registered component with a live body can own fixtures; others are passed over and
      // the search goes on up the hierarchy, so the nearest usable one wins.
      if (rb && !rb->destroyed() && rb->m_record->registered && rb->m_record->body) {
        found = rb;
        break;
      }
    }
  }
  r.hearsTriggers = HearsTriggers(c, found);
  // Staying with the same owner keeps the fixtures and their contacts. DestroyBody clears
  // rigidbody and body in the record, so a collider it let go never counts as unchanged.
  bool same = found ? (found == r.rigidbody && r.body) : (r.ownStatic != nullptr);
  if (same) {
    // A collider on the body's own object has an empty chain, so there is nothing to compare.
    if (found && found->gameObject() != c->gameObject() && !ChainMatches(c, found->transform(), r.chain)) {
      r.chain = ChainOf(c, found->transform());
      r.shapesDirty = true;
    }
    return;
  }
  {
    ScopedCount quiet(m_suppressExits);
    DetachCollider(c);
  }
  Transform* t = c->transform();
  if (found) {
    r.rigidbody = found;
    r.body = found->m_record->body;
    found->m_record->colliders.push_back(c);
    // The chain is stored now so that the next sync compares against the pose these fixtures are
    // built from.
    if (found->gameObject() != c->gameObject()) r.chain = ChainOf(c, found->transform());
  } else {
    Vector3 p = t->position();
    b2BodyDef d;
    d.type = b2_staticBody;
    d.position = {p.x, p.y};
    d.angle = t->rotation().ZAngle() * kDeg2Rad;
    if (!Usable(d.position, d.angle)) {
      Log::Error("Collider2D on " + NameOf(c) + ": transform is not usable; placed at the origin");
      d.position.SetZero();
      d.angle = 0;
    }
    r.ownStatic = m_world->CreateBody(&d);
    r.body = r.ownStatic;
    r.seenScale = Vector2(t->lossyScale());
  }
  // The new attachment already reflects this version, so SyncCollider goes straight on to building
  // the shapes.
  r.seenVersion = t->version();
  r.shapesDirty = true;
}

bool PhysicsWorld::HearsTriggers(const Collider2D* c, const Rigidbody2D* body) {
  constexpr int kHooks = GameObject::kTriggerEnter | GameObject::kTriggerExit;
  auto hears = [](const GameObject* g) {
    for (const auto& comp : g->components())
      if (comp->hookMask() & kHooks) return true;
    return false;
  };
  // The body's object counts as well, since its components listen for child colliders; it is
  // skipped when it is the collider's own object, already checked.
  return hears(c->gameObject()) || (body && body->gameObject() != c->gameObject() && hears(body->gameObject()));
}

// A listener was added somewhere: colliders that now have one meet their sensor contacts again at the next step
// (an overlap already under way reports its enter then).
void PhysicsWorld::RefreshTriggerListeners() {
  m_listenerEpoch = GameObject::triggerListenerEpoch();
  bool any = false;
  for (Collider2D* c : m_colliders) {
    ColliderRecord& r = *c->m_record;
    bool hears = HearsTriggers(c, r.rigidbody);
    if (hears == r.hearsTriggers) continue;
    r.hearsTriggers = hears;
    // Losing the last listener needs only the flag; contacts are filtered again just for colliders
    // that gained one.
    if (!hears) continue;
    for (b2Fixture* f : r.fixtures) f->Refilter();
    any = true;
  }
  if (any) PokeNewContacts();
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
  if (r.body)
    for (b2Fixture* f : r.fixtures) r.body->DestroyFixture(f);
  r.fixtures.clear();
  if (r.rigidbody) {
    // Box2D recomputes the body's mass when a fixture goes, which overwrites a mass set by hand,
    // so ApplyMass has to run again.
    r.rigidbody->m_record->massDirty = true;
    m_anyMassDirty = true;
  }
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
  // Fixtures go first, while body and rigidbody are still set: one is needed to destroy them, the
  // other to mark the mass dirty.
  DestroyFixtures(c);
  if (r.rigidbody) std::erase(r.rigidbody->m_record->colliders, c);
  r.rigidbody = nullptr;
  if (r.ownStatic) m_world->DestroyBody(r.ownStatic);
  r.ownStatic = nullptr;
  r.body = nullptr;
  r.chain.clear();
}

void PhysicsWorld::BuildFixtures(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
  r.shapesDirty = false;
  if (!r.body) return;
  // A rebuild of the same kind of collider is not an exit; a trigger switch is (the contact changes kind).
  bool seamless = r.builtTrigger == c->m_isTrigger;
  // Neighbours are gathered before the fixtures go, because their contacts vanish with them. A
  // body may be listed more than once; waking it twice does no harm.
  std::vector<b2Body*> toucher;
  if (seamless) {
    for (b2ContactEdge* e = r.body->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (k->IsTouching() && (ColliderOf(k->GetFixtureA()) == c || ColliderOf(k->GetFixtureB()) == c))
        toucher.push_back(e->other);
    }
  }
  {
    ScopedCount quiet(m_suppressExits, seamless);
    DestroyFixtures(c);
  }
  r.builtTrigger = c->m_isTrigger;

  std::vector<Collider2D::LocalShape> shapes;
  c->BuildShapes(shapes);

  // Collider-local → body-local affine map, from the world pose of the collider and of the body's object.
  Transform* t = c->transform();
  // A collider on its own static body is measured against its own transform, so its offset comes
  // out as zero and just rotation and scale are left to handle.
  Transform* bt = r.rigidbody ? r.rigidbody->transform() : t;
  Vector3 o = t->TransformPoint({0, 0, 0});
  Vector3 ex = t->TransformPoint({1, 0, 0}) - o;
  Vector3 ey = t->TransformPoint({0, 1, 0}) - o;
  Vector3 bp = bt->position();
  b2Rot inv(-bt->rotation().ZAngle() * kDeg2Rad);
  // The offset and both axes are turned back by the body's angle. With the body at (10, 0) turned
  // 90 degrees and a child at (10, 2) turned the same way, m0 is (2, 0), mx is (1, 0), and local
  // point (1, 0) maps to (3, 0).
  b2Vec2 m0 = b2Mul(inv, b2Vec2(o.x - bp.x, o.y - bp.y));
  b2Vec2 mx = b2Mul(inv, b2Vec2(ex.x, ex.y));
  b2Vec2 my = b2Mul(inv, b2Vec2(ey.x, ey.y));
  auto map = [&](Vector2 p) { return m0 + p.x * mx + p.y * my; };
  // A circle cannot become an ellipse, so it takes the larger axis: radius 0.5 under scale (2, 3)
  // becomes 1.5.
  float radiusScale = std::max(mx.Length(), my.Length());

  b2FixtureDef fd;
  fd.density = std::max(0.0f, c->m_density);
  fd.friction = c->friction();
  fd.restitution = c->bounciness();
  fd.isSensor = c->m_isTrigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  fd.filter.categoryBits = static_cast<uint16>(r.layer);
  fd.filter.maskBits = 0xFFFF;
  fd.filter.groupIndex = 0;
  int skipped = 0;
  std::vector<b2Vec2> pts;
  for (const auto& s : shapes) {
    // A positive radius means a circle centred on the first point; anything else is a polygon.
    if (s.radius > 0) {
      if (s.points.empty()) continue;
      b2CircleShape cs;
      cs.m_p = map(s.points[0]);
      cs.m_radius = s.radius * radiusScale;
      // Tested before Box2D sees the shape. The negated comparison also rejects NaN, and the mass
      // check applies only with a density, since otherwise the shape adds no mass.
      if (!(cs.m_radius > 0) || !Usable(cs.m_radius) || !Usable(cs.m_p, 0) ||
          (fd.density > 0 && !MassResolvable(cs))) {
        ++skipped;
        continue;
      }
      fd.shape = &cs;
      // CreateFixture clones the shape, so pointing the definition at a local is fine.
      r.fixtures.push_back(r.body->CreateFixture(&fd));
    } else {
      pts.clear();
      for (Vector2 p : s.points) pts.push_back(map(p));
      if (!ValidForBox2D(pts)) {
        ++skipped;
        continue;
      }
      b2PolygonShape ps;
      ps.Set(pts.data(), static_cast<int32>(pts.size()));
      if (fd.density > 0 && !MassResolvable(ps)) {
        ++skipped;
        continue;
      }
      fd.shape = &ps;
      r.fixtures.push_back(r.body->CreateFixture(&fd));
    }
  }
  if (skipped > 0)
    Log::Warning(c->TypeName() + " on " + NameOf(c) + ": " + std::to_string(skipped) +
                 " shape(s) degenerate at the current scale; left out");
  if (r.rigidbody) {
    r.rigidbody->m_record->massDirty = true;
    m_anyMassDirty = true;
  }
  // Noted as applied, since the fixtures were just made with this friction and bounciness;
  // SyncCollider then has no material change to act on.
  r.material = c->m_material.get();
  r.materialVersion = r.material ? r.material->version() : 0;
  if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
  // Box2D updates a contact only if one of its bodies is awake and not static. When this collider
  // is static, a sleeping neighbour would not notice that its support moved or vanished.
  for (b2Body* b : toucher) b->SetAwake(true);
}

void PhysicsWorld::ApplyMaterial(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
  float f = c->friction(), e = c->bounciness();
  // The fixtures are updated before the contacts, because resetting a contact mixes the values its
  // two fixtures hold at that moment.
  for (b2Fixture* fx : r.fixtures) {
    fx->SetFriction(f);
    fx->SetRestitution(e);
  }
  if (!r.body) return;
  // Live contacts mixed their coefficients when they began; mix again.
  for (b2ContactEdge* ed = r.body->GetContactList(); ed; ed = ed->next) {
    b2Contact* k = ed->contact;
    if (ColliderOf(k->GetFixtureA()) == c || ColliderOf(k->GetFixtureB()) == c) {
      k->ResetFriction();
      k->ResetRestitution();
    }
  }
}

// The steps run from owner to pose to material, with the build last, so several changes in one
// sync cost a single rebuild. A collider on the body's own object takes neither transform branch:
// SyncBody marks its shapes dirty when the scale changes, and must run before this for the rebuild
// to happen in the same pass.
void PhysicsWorld::SyncCollider(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
  if (r.attachDirty) ResolveAttachment(c);
  Transform* t = c->transform();
  uint64_t v = t->version();
  if (v != r.seenVersion) {
    r.seenVersion = v;
    if (r.ownStatic) {
      Vector3 p = t->position();
      b2Vec2 bp{p.x, p.y};
      float a = t->rotation().ZAngle() * kDeg2Rad;
      // Moving the static body is enough for a new position or angle; only a new scale needs new
      // fixtures. An unusable pose leaves the body where it was.
      if (Usable(bp, a) && (!(bp == r.ownStatic->GetPosition()) || a != r.ownStatic->GetAngle()))
        r.ownStatic->SetTransform(bp, a);
      Vector2 s = Vector2(t->lossyScale());
      if (!(s == r.seenScale)) {
        r.seenScale = s;
        r.shapesDirty = true;
      }
    } else if (r.rigidbody && r.rigidbody->gameObject() != c->gameObject()) {
      // A child collider moves with its body every step; only a change of the local chain reshapes it.
      const Transform* bt = r.rigidbody->transform();
      // The collider was moved out from under its body, so the stored owner no longer holds and
      // must be looked up again.
      if (!t->IsChildOf(bt)) {
        ResolveAttachment(c);
      } else if (!ChainMatches(c, bt, r.chain)) {
        r.chain = ChainOf(c, bt);
        r.shapesDirty = true;
      }
    }
  }
  const PhysicsMaterial2D* m = c->m_material.get();
  uint64_t mv = m ? m->version() : 0;
  if (m != r.material || mv != r.materialVersion) {
    r.material = m;
    r.materialVersion = mv;
    // A pending rebuild reads the material anyway, so applying it first would be wasted work.
    if (!r.shapesDirty) ApplyMaterial(c);
  }
  if (r.shapesDirty) BuildFixtures(c);
}

Bounds2D PhysicsWorld::ColliderBounds(const Collider2D* c) {
  const ColliderRecord& r = *c->m_record;
  // Brings pending transform and shape changes in first, so the answer matches the scene as it is
  // now and not as of the last step.
  if (r.registered) Sync();
  // With no fixtures there is nothing to measure, so the result is just the transform's position.
  if (!r.body || r.fixtures.empty()) {
    Vector3 p = c->transform()->position();
    return {Vector2(p), {}};
  }
  const b2Transform& xf = r.body->GetTransform();
  // Starting inside out lets the first shape set both corners. A circle at (3, 0) with radius 1.5
  // gives (1.5, -1.5) to (4.5, 1.5).
  b2Vec2 lo{b2_maxFloat, b2_maxFloat}, hi{-b2_maxFloat, -b2_maxFloat};
  for (const b2Fixture* f : r.fixtures) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      auto* cs = static_cast<const b2CircleShape*>(s);
      b2Vec2 p = b2Mul(xf, cs->m_p);
      b2Vec2 rr{cs->m_radius, cs->m_radius};
      lo = b2Min(lo, p - rr);
      hi = b2Max(hi, p + rr);
    } else if (s->GetType() == b2Shape::e_polygon) {
      auto* ps = static_cast<const b2PolygonShape*>(s);
      // Corners are transformed one by one, so the box fits the rotated polygon tightly; Box2D's
      // thin polygon skin is not added.
      for (int i = 0; i < ps->m_count; ++i) {
        b2Vec2 p = b2Mul(xf, ps->m_vertices[i]);
        lo = b2Min(lo, p);
        hi = b2Max(hi, p);
      }
    }
  }
  return Bounds2D::FromMinMax(V(lo), V(hi));
}

bool PhysicsWorld::ColliderOverlapPoint(const Collider2D* c, Vector2 p) {
  const ColliderRecord& r = *c->m_record;
  if (r.registered) Sync();
  if (!r.body || !r.body->IsEnabled()) return false;
  // One hit is enough, as a collider may consist of several convex pieces. Triggers count too,
  // since the sensor flag is not looked at.
  for (const b2Fixture* f : r.fixtures)
    if (f->TestPoint(B(p))) return true;
  return false;
}

}  // namespace engine::physics_detail
