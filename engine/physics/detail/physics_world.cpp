#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::physics_detail {
namespace {

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool Alive(const std::weak_ptr<LifeToken>& w) {
  auto t = w.lock();
  return t && t->alive;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Coordinates a pose or shape may have and still be simulated. Box2D squares distances, so values near the float
// limit overflow into infinities and NaNs inside its tree and solver; a far-off teleport or a runaway scale is
// logged and refused instead. Boards falling for hours stay well inside this.
constexpr float kFarLimit = 1e9f;
bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= kFarLimit; }
bool Usable(b2Vec2 p, float angle) { return Usable(p.x) && Usable(p.y) && std::isfinite(angle); }

std::string NameOf(const Component* c) {
  return c && c->gameObject() ? "'" + c->gameObject()->name() + "'" : std::string("(no object)");
}

// Box2D welds points closer than half a linear slop and needs a hull of three or more points with real area;
// otherwise it silently substitutes a box. Checking first lets us log and skip instead.
bool ValidForBox2D(const std::vector<b2Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  std::vector<b2Vec2> unique;
  const float weld = 0.5f * b2_linearSlop;
  for (b2Vec2 p : pts) {
    if (!Usable(p.x) || !Usable(p.y)) return false;
    bool dup = false;
    for (b2Vec2 q : unique)
      if (b2DistanceSquared(p, q) < weld * weld) dup = true;
    if (!dup) unique.push_back(p);
  }
  if (unique.size() < 3) return false;
  // Monotone-chain hull; Box2D keeps the same extreme points.
  std::sort(unique.begin(), unique.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> hull(unique.size() * 2);
  size_t k = 0;
  auto cross = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); };
  for (size_t i = 0; i < unique.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  for (size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  if (k < 4) return false;  // closed hull repeats the first point
  float area2 = 0;
  for (size_t i = 0; i + 1 < k; ++i) area2 += b2Cross(hull[i], hull[i + 1]);
  return area2 * 0.5f > 1e-6f;
}

// Box2D asserts that a dynamic body's rotational inertia about its centre of mass stays positive, and computes it
// as (inertia about the body origin) - mass * distance², in floats. A shape tiny beside its distance from the body
// origin loses its own inertia to rounding in that difference; alone on the body (its other shapes destroyed one by
// one) it aborts the program. Such a shape is left out: it has no weight to speak of anyway.
bool MassResolvable(const b2Shape& shape) {
  b2MassData md;
  shape.ComputeMass(&md, 1.0f);
  if (!(md.mass > 0) || !std::isfinite(md.I)) return false;
  float central = md.I - md.mass * b2Dot(md.center, md.center);
  return central > 1e-5f * md.I;
}

// Exact overlap of a query shape with a fixture: closed shapes, so touching counts. Distances are measured between
// the cores (ignoring Box2D's polygon skin) and circle radii are added back by hand.
constexpr float kTouchTolerance = 1e-5f;
bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA.Set(&a, 0);
  in.proxyB.Set(&b, 0);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
  float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
  return out.distance <= ra + rb + kTouchTolerance;
}

// The z rotation for a body turned by `radians` (rot holds its sine and cosine, already computed by the step).
Quaternion ZRotation(float radians, const b2Rot& rot, Quaternion old) {
  if (std::fabs(old.x) < 1e-6f && std::fabs(old.y) < 1e-6f) {
    // Half-angle formulas instead of another sine and cosine per moving body and step; each branch divides by the
    // larger of the two halves, so precision holds all the way round.
    float c = rot.c, s = rot.s;
    if (c > -0.5f) {
      float ch = std::sqrt(0.5f * (1 + c));
      return {0, 0, s / (2 * ch), ch};
    }
    float sh = std::sqrt(0.5f * (1 - c));
    if (s < 0) sh = -sh;
    return {0, 0, sh, s / (2 * sh)};
  }
  // Keep any tilt or flip about x/y; only the z turn belongs to the body.
  return (Quaternion::AngleAxis(radians * kRad2Deg - old.ZAngle(), {0, 0, 1}) * old).Normalized();
}

struct AabbCollector : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    out->push_back(f);
    return true;
  }
};

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may outlive static destruction order at exit.
  static PhysicsWorld* w = new PhysicsWorld();
  return *w;
}

PhysicsWorld::PhysicsWorld() {
  for (auto& m : m_collide) m = 0xFFFFFFFFu;
  CreateWorld();
  m_hook = Loop::AddHook(FramePhase::FixedStep, 0, [] {
    PhysicsWorld& w = Get();
    if (w.m_autoSimulation) w.Simulate(Time::fixedDeltaTime);
  });
}

void PhysicsWorld::CreateWorld() {
  m_world = std::make_unique<b2World>(B(m_gravity));
  m_world->SetContactListener(this);
  m_world->SetContactFilter(this);
  m_world->SetDestructionListener(this);
  b2BodyDef d;
  d.type = b2_staticBody;
  m_ground = m_world->CreateBody(&d);
}

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!Finite(g)) {
    Log::Error("Physics2D: gravity must be finite; unchanged");
    return;
  }
  m_gravity = g;
  m_world->SetGravity(B(g));
  // Sleeping bodies would otherwise ignore the new gravity until something touches them.
  for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics2D::IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  uint32_t before = m_collide[a];
  if (ignore) {
    m_collide[a] &= ~(1u << b);
    m_collide[b] &= ~(1u << a);
  } else {
    m_collide[a] |= 1u << b;
    m_collide[b] |= 1u << a;
  }
  if (before != m_collide[a]) RefilterLayers(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((m_collide[a] >> b) & 1u) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer > 31) return 0;
  return m_collide[layer];
}

void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (layer < 0 || layer > 31) {
    Log::Error("Physics2D::SetLayerCollisionMask: layer must be 0..31, got " + std::to_string(layer));
    return;
  }
  for (int i = 0; i < 32; ++i) IgnoreLayerCollision(layer, i, ((mask >> i) & 1u) == 0);
}

void PhysicsWorld::SetIterations(int v, int p) {
  m_velocityIterations = std::max(1, v);
  m_positionIterations = std::max(1, p);
}

void PhysicsWorld::RefilterLayers(int a, int b) {
  for (Collider2D* c : m_colliders) {
    ColliderRecord& r = *c->m_record;
    if (r.layer != a && r.layer != b) continue;
    for (b2Fixture* f : r.fixtures) f->Refilter();
    if (r.body && r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
  }
  PokeNewContacts();
}

// Box2D only looks for new pairs at the start of a step when a fixture was created since the last one; proxies we
// merely touched (refilter, type change) would wait a whole extra step. Creating and dropping a tiny fixture on the
// ground body raises that flag so a pair that may collide again meets at the very next step. Done once, just before
// the step: each drop scans Box2D's whole move buffer, which a level build fills with hundreds of proxies.
void PhysicsWorld::PokeNewContacts() { m_pokePending = true; }

void PhysicsWorld::FlushPoke() {
  if (!m_pokePending || m_world->IsLocked()) return;
  m_pokePending = false;
  b2CircleShape s;
  s.m_radius = 0.001f;
  b2FixtureDef fd;
  fd.shape = &s;
  fd.isSensor = true;
  fd.density = 0;
  b2Fixture* f = m_ground->CreateFixture(&fd);
  m_ground->DestroyFixture(f);
}

int PhysicsWorld::shapeCount() const {
  int n = 0;
  for (const Collider2D* c : m_colliders) n += static_cast<int>(c->m_record->fixtures.size());
  return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::RegisterBody(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (r.registered) return;
  r.registered = true;
  r.transform = rb->transform();
  m_bodies.push_back(rb);
  CreateBody(rb);
  HierarchyChanged();
}

void PhysicsWorld::UnregisterBody(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.registered) return;
  r.registered = false;
  std::erase(m_bodies, rb);
  DestroyBody(rb);
  HierarchyChanged();
}

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  if (r.body) return;
  Transform* t = rb->transform();
  Vector3 p = t->position();
  float a = t->rotation().ZAngle() * kDeg2Rad;
  b2BodyDef d;
  d.type = ToB2(rb->m_type);
  d.position = {p.x, p.y};
  d.angle = a;
  if (!Usable(d.position, d.angle)) {
    Log::Error("Rigidbody2D on " + NameOf(rb) + ": transform is not usable (" + std::to_string(p.x) + ", " +
               std::to_string(p.y) + "); body placed at the origin");
    d.position.SetZero();
    d.angle = a = 0;
  }
  if (rb->m_type != RigidbodyType2D::Static) {
    if (!Finite(rb->m_velocity) || !std::isfinite(rb->m_angularVelocity)) {
      // Box2D asserts on a non-finite velocity; a body carrying one (kept from an earlier world) starts at rest.
      Log::Error("Rigidbody2D on " + NameOf(rb) + ": velocity is not finite; body starts at rest");
      rb->m_velocity = {0, 0};
      rb->m_angularVelocity = 0;
    }
    d.linearVelocity = B(rb->m_velocity);
    d.angularVelocity = rb->m_angularVelocity * kDeg2Rad;
  }
  d.linearDamping = rb->m_drag;
  d.angularDamping = rb->m_angularDrag;
  d.gravityScale = rb->m_gravityScale;
  d.fixedRotation = rb->m_freezeRotation;
  d.enabled = rb->m_simulated;
  d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  r.body = m_world->CreateBody(&d);
  r.seenVersion = t->version();
  r.seenScale = Vector2(t->lossyScale());
  r.writtenPos = d.position;
  r.writtenAngle = a;
  r.massDirty = true;
  m_anyMassDirty = true;
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  if (!r.body) return;
  rb->m_velocity = V(r.body->GetLinearVelocity());
  rb->m_angularVelocity = r.body->GetAngularVelocity() * kRad2Deg;
  // The colliders move to another body or become static: a contact that goes on is not an exit.
  ++m_suppressExits;
  for (Collider2D* c : r.colliders) {
    ColliderRecord& cr = *c->m_record;
    for (b2Fixture* f : cr.fixtures) r.body->DestroyFixture(f);
    cr.fixtures.clear();
    cr.rigidbody = nullptr;
    cr.body = nullptr;
    cr.chain.clear();
    cr.attachDirty = true;
    cr.shapesDirty = true;
  }
  r.colliders.clear();
  m_world->DestroyBody(r.body);  // joints on it say goodbye and are made again later
  --m_suppressExits;
  r.body = nullptr;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.body) return;
  // Box2D drops every contact of a body whose type changes; they come back next step without exit/enter.
  ++m_suppressExits;
  r.body->SetType(ToB2(rb->m_type));
  --m_suppressExits;
  PokeNewContacts();
  ApplyMass(rb);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.body) return;
  r.body->SetLinearDamping(rb->m_drag);
  r.body->SetAngularDamping(rb->m_angularDrag);
  r.body->SetGravityScale(rb->m_gravityScale);
  if (r.body->IsFixedRotation() != rb->m_freezeRotation) {
    r.body->SetFixedRotation(rb->m_freezeRotation);
    r.massDirty = true;
    m_anyMassDirty = true;
  }
  if (r.body->GetType() == b2_dynamicBody) r.body->SetAwake(true);
}

void PhysicsWorld::BodyMassChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  if (rb->m_record->body) {
    rb->m_record->massDirty = true;
    m_anyMassDirty = true;
  }
}

void PhysicsWorld::BodySimulatedChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.body || r.body->IsEnabled() == rb->m_simulated) return;
  r.body->SetEnabled(rb->m_simulated);
  if (rb->m_simulated) PokeNewContacts();
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  r.massDirty = false;
  b2Body* b = r.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (rb->m_useAutoMass) return;
  // The mass is a setting of its own; the shapes only say how it is spread (centre and inertia scale with it).
  float m = rb->m_mass;
  if (!(m > 0) || !std::isfinite(m)) m = 1e-4f;
  b2MassData md;
  b->GetMassData(&md);
  float cc = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    float centralI = md.I - md.mass * cc;
    md.I = centralI * (m / md.mass) + m * cc;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = m;
  b->SetMassData(&md);
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  if (!r.body) CreateBody(rb);
  Transform* t = r.transform;
  uint64_t v = t->version();
  if (v == r.seenVersion) return;
  r.seenVersion = v;
  Vector3 p = t->position();
  b2Vec2 bp{p.x, p.y};
  float current = r.body->GetAngle();
  // Keep the body's winding count: joint angles and limits read the unwrapped angle.
  float a = current + std::remainder(t->rotation().ZAngle() * kDeg2Rad - current, 2.0f * b2_pi);
  if (!(bp == r.body->GetPosition()) || a != current) {
    if (Usable(bp, a)) {
      r.body->SetTransform(bp, a);
      if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
      r.writtenPos = bp;
      r.writtenAngle = a;
      ++r.teleports;
      m_jointsDirty = true;  // joints on it re-anchor
    } else {
      Log::Error("Rigidbody2D on " + NameOf(rb) + ": transform is not usable; body left where it was");
    }
  }
  Vector2 s = Vector2(t->lossyScale());
  if (!(s == r.seenScale)) {
    r.seenScale = s;
    for (Collider2D* c : r.colliders) c->m_record->shapesDirty = true;
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : m_bodies) {
    BodyRecord& r = *rb->m_record;
    b2Body* b = r.body;
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    b2Vec2 pos = b->GetPosition();
    float a = b->GetAngle();
    if (!Usable(pos, a) || !Finite(V(b->GetLinearVelocity())) || !std::isfinite(b->GetAngularVelocity())) {
      // A step that went wrong must not spread: the body goes back to its last good pose, at rest.
      Log::Error("Rigidbody2D on " + NameOf(rb) + ": the step left it without a finite pose or velocity; reset");
      b->SetTransform(r.writtenPos, r.writtenAngle);
      b->SetLinearVelocity({0, 0});
      b->SetAngularVelocity(0);
      continue;
    }
    if (pos == r.writtenPos && a == r.writtenAngle) continue;
    r.writtenPos = pos;
    r.writtenAngle = a;
    Transform* t = r.transform;
    Vector3 old = t->position();
    t->SetPositionAndRotation({pos.x, pos.y, old.z}, ZRotation(a, b->GetTransform().q, t->rotation()));
    r.seenVersion = t->version();
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::RegisterCollider(Collider2D* c) {
  m_syncNeeded = true;
  ColliderRecord& r = *c->m_record;
  if (r.registered) return;
  r.registered = true;
  r.attachDirty = true;
  r.shapesDirty = true;
  r.layer = c->gameObject()->layer();
  m_colliders.push_back(c);
}

void PhysicsWorld::UnregisterCollider(Collider2D* c) {
  m_syncNeeded = true;
  ColliderRecord& r = *c->m_record;
  if (!r.registered) return;
  DetachCollider(c);
  r.registered = false;
  std::erase(m_colliders, c);
}

void PhysicsWorld::ColliderTriggerChanged(Collider2D* c) {
  c->m_record->shapesDirty = true;
  m_syncNeeded = true;
}

void PhysicsWorld::ColliderLayerChanged(Collider2D* c) {
  m_syncNeeded = true;
  ColliderRecord& r = *c->m_record;
  r.layer = c->gameObject()->layer();
  if (r.fixtures.empty()) return;
  for (b2Fixture* f : r.fixtures) {
    b2Filter fl = f->GetFilterData();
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
  return i == chain.size();
}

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
      if (rb && !rb->destroyed() && rb->m_record->registered && rb->m_record->body) {
        found = rb;
        break;
      }
    }
  }
  r.hearsTriggers = HearsTriggers(c, found);
  bool same = found ? (found == r.rigidbody && r.body) : (r.ownStatic != nullptr);
  if (same) {
    if (found && found->gameObject() != c->gameObject() && !ChainMatches(c, found->transform(), r.chain)) {
      r.chain = ChainOf(c, found->transform());
      r.shapesDirty = true;
    }
    return;
  }
  ++m_suppressExits;
  DetachCollider(c);
  --m_suppressExits;
  Transform* t = c->transform();
  if (found) {
    r.rigidbody = found;
    r.body = found->m_record->body;
    found->m_record->colliders.push_back(c);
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
    r.rigidbody->m_record->massDirty = true;
    m_anyMassDirty = true;
  }
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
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
  std::vector<b2Body*> toucher;
  if (seamless) {
    for (b2ContactEdge* e = r.body->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (k->IsTouching() && (ColliderOf(k->GetFixtureA()) == c || ColliderOf(k->GetFixtureB()) == c))
        toucher.push_back(e->other);
    }
    ++m_suppressExits;
  }
  DestroyFixtures(c);
  if (seamless) --m_suppressExits;
  r.builtTrigger = c->m_isTrigger;

  std::vector<Collider2D::LocalShape> shapes;
  c->BuildShapes(shapes);

  // Collider-local → body-local affine map, from the world pose of the collider and of the body's object.
  Transform* t = c->transform();
  Transform* bt = r.rigidbody ? r.rigidbody->transform() : t;
  Vector3 o = t->TransformPoint({0, 0, 0});
  Vector3 ex = t->TransformPoint({1, 0, 0}) - o;
  Vector3 ey = t->TransformPoint({0, 1, 0}) - o;
  Vector3 bp = bt->position();
  b2Rot inv(-bt->rotation().ZAngle() * kDeg2Rad);
  b2Vec2 m0 = b2Mul(inv, b2Vec2(o.x - bp.x, o.y - bp.y));
  b2Vec2 mx = b2Mul(inv, b2Vec2(ex.x, ex.y));
  b2Vec2 my = b2Mul(inv, b2Vec2(ey.x, ey.y));
  auto map = [&](Vector2 p) { return m0 + p.x * mx + p.y * my; };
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
    if (s.radius > 0) {
      if (s.points.empty()) continue;
      b2CircleShape cs;
      cs.m_p = map(s.points[0]);
      cs.m_radius = s.radius * radiusScale;
      if (!(cs.m_radius > 0) || !Usable(cs.m_radius) || !Usable(cs.m_p, 0) ||
          (fd.density > 0 && !MassResolvable(cs))) {
        ++skipped;
        continue;
      }
      fd.shape = &cs;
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
  r.material = c->m_material.get();
  r.materialVersion = r.material ? r.material->version() : 0;
  if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
  for (b2Body* b : toucher) b->SetAwake(true);
}

void PhysicsWorld::ApplyMaterial(Collider2D* c) {
  ColliderRecord& r = *c->m_record;
  float f = c->friction(), e = c->bounciness();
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
    if (!r.shapesDirty) ApplyMaterial(c);
  }
  if (r.shapesDirty) BuildFixtures(c);
}

Bounds2D PhysicsWorld::ColliderBounds(const Collider2D* c) {
  const ColliderRecord& r = *c->m_record;
  if (r.registered) Sync();
  if (!r.body || r.fixtures.empty()) {
    Vector3 p = c->transform()->position();
    return {Vector2(p), {}};
  }
  const b2Transform& xf = r.body->GetTransform();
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
  for (const b2Fixture* f : r.fixtures)
    if (f->TestPoint(B(p))) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Joints

b2Body* PhysicsWorld::BodyOf(const Rigidbody2D* rb) { return rb ? rb->m_record->body : nullptr; }
b2RevoluteJoint* PhysicsWorld::JointOf(const HingeJoint2D* j) { return j->m_record->joint; }

void PhysicsWorld::MarkJointsDirtyOnly() {
  m_syncNeeded = true;
  for (HingeJoint2D* j : m_joints)
    if (!j->m_record->joint) j->m_record->dirty = true;
  m_jointsDirty = true;
}

void PhysicsWorld::RegisterJoint(HingeJoint2D* j) {
  m_syncNeeded = true;
  JointRecord& r = *j->m_record;
  if (r.registered) return;
  r.registered = true;
  r.dirty = true;
  m_jointsDirty = true;
  m_joints.push_back(j);
  RefreshJoint(j);
}

void PhysicsWorld::RefreshJoint(HingeJoint2D* j) {
  JointRecord& r = *j->m_record;
  if (!r.registered || m_world->IsLocked()) return;
  // Both bodies are brought up to their transforms first, so the anchors are where the code sees them.
  if (auto* own = j->gameObject()->GetComponent<Rigidbody2D>(); own && own->m_record->registered) SyncBody(own);
  if (Rigidbody2D* conn = j->connectedBody(); conn && conn->m_record->registered) SyncBody(conn);
  SyncJoint(j);
}

void PhysicsWorld::UnregisterJoint(HingeJoint2D* j) {
  m_syncNeeded = true;
  JointRecord& r = *j->m_record;
  if (!r.registered) return;
  DestroyJoint(j);
  r.registered = false;
  std::erase(m_joints, j);
}

void PhysicsWorld::JointChanged(HingeJoint2D* j) {
  m_syncNeeded = true;
  j->m_record->dirty = true;
  m_jointsDirty = true;
}

void PhysicsWorld::JointLiveSettingsChanged(HingeJoint2D* j) {
  m_syncNeeded = true;
  b2RevoluteJoint* k = j->m_record->joint;
  if (!k) return;
  float lo = j->m_limits.min, hi = j->m_limits.max;
  if (lo > hi) std::swap(lo, hi);
  k->EnableLimit(j->m_useLimits);
  k->SetLimits(lo * kDeg2Rad, hi * kDeg2Rad);
  k->EnableMotor(j->m_useMotor);
  k->SetMotorSpeed(j->m_motor.motorSpeed * kDeg2Rad);
  k->SetMaxMotorTorque(std::max(0.0f, j->m_motor.maxMotorTorque));
  k->GetBodyB()->SetAwake(true);
}

void PhysicsWorld::DestroyJoint(HingeJoint2D* j) {
  JointRecord& r = *j->m_record;
  if (r.joint) m_world->DestroyJoint(r.joint);
  r.joint = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  m_syncNeeded = true;
  auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
  if (!j) return;
  j->m_record->joint = nullptr;
  j->m_record->dirty = true;
  m_jointsDirty = true;
}

void PhysicsWorld::SyncJoint(HingeJoint2D* j) {
  JointRecord& r = *j->m_record;
  // Fast path, taken every step by every settled joint: while the Box2D joint exists both its bodies do (losing
  // either drops the joint through SayGoodbye and marks it dirty), so only a teleport of the own body or a new
  // connected body can call for a rebuild. No component lookup here: it is a dynamic_cast per component.
  if (r.joint && !r.dirty && r.connected == j->m_connected &&
      !(j->m_autoConfigure && r.body->m_record->teleports != r.seenTeleports))
    return;
  Rigidbody2D* own = j->gameObject()->GetComponent<Rigidbody2D>();
  if (own && !(own->m_record->registered && own->m_record->body)) own = nullptr;
  Rigidbody2D* conn = j->connectedBody();
  bool connReady = !conn || (conn->m_record->registered && conn->m_record->body);
  if (r.joint) {
    bool carried = j->m_autoConfigure && own && own->m_record->teleports != r.seenTeleports;
    if (!r.dirty && !carried && r.body == own && r.connected == conn && connReady) return;
  } else if (!r.dirty) {
    return;
  }
  DestroyJoint(j);
  r.dirty = false;
  if (!own) {
    if (!r.warnedNoBody) {
      Log::Warning("HingeJoint2D on " + NameOf(j) + " needs an active Rigidbody2D on its object; not connected");
      r.warnedNoBody = true;
    }
    return;
  }
  r.warnedNoBody = false;
  if (!connReady) return;  // waits for the connected body to be back
  b2Body* bodyB = own->m_record->body;
  b2Body* bodyA = conn ? conn->m_record->body : m_ground;
  Vector2 worldAnchor = Vector2(j->transform()->TransformPoint(j->m_anchor));
  if (j->m_autoConfigure)
    j->m_connectedAnchor = conn ? Vector2(conn->transform()->InverseTransformPoint(worldAnchor)) : worldAnchor;
  Vector2 worldConnected =
      conn ? Vector2(conn->transform()->TransformPoint(j->m_connectedAnchor)) : j->m_connectedAnchor;
  if (!Usable(B(worldAnchor), 0) || !Usable(B(worldConnected), 0)) {
    Log::Error("HingeJoint2D on " + NameOf(j) + ": anchor is not usable; not connected");
    return;
  }
  if (!j->m_referenceSet) j->m_referenceAngle = (bodyB->GetAngle() - bodyA->GetAngle()) * kRad2Deg;
  b2RevoluteJointDef d;
  d.bodyA = bodyA;
  d.bodyB = bodyB;
  d.localAnchorA = bodyA->GetLocalPoint(B(worldConnected));
  d.localAnchorB = bodyB->GetLocalPoint(B(worldAnchor));
  d.referenceAngle = j->m_referenceAngle * kDeg2Rad;
  d.collideConnected = j->m_enableCollision;
  float lo = j->m_limits.min, hi = j->m_limits.max;
  if (lo > hi) std::swap(lo, hi);
  d.enableLimit = j->m_useLimits;
  d.lowerAngle = lo * kDeg2Rad;
  d.upperAngle = hi * kDeg2Rad;
  d.enableMotor = j->m_useMotor;
  d.motorSpeed = j->m_motor.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = std::max(0.0f, j->m_motor.maxMotorTorque);
  d.userData.pointer = reinterpret_cast<uintptr_t>(j);
  r.joint = static_cast<b2RevoluteJoint*>(m_world->CreateJoint(&d));
  r.body = own;
  r.connected = conn;
  r.seenTeleports = own->m_record->teleports;
}

// ---------------------------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Sync() {
  if (m_world->IsLocked()) return;
  // Nothing moved and no component told us of a change since the last sync: a run of queries costs nothing.
  const uint64_t clock = Transform::VersionClock();
  const bool listenersAdded = GameObject::triggerListenerEpoch() != m_listenerEpoch;
  if (!m_syncNeeded && !listenersAdded && clock == m_syncedClock) return;
  if (m_attachAllDirty) {
    m_attachAllDirty = false;
    for (Collider2D* c : m_colliders) c->m_record->attachDirty = true;
  }
  for (Rigidbody2D* rb : m_bodies) SyncBody(rb);
  // A collider on its body's own object moves with the body and is rescaled through it (SyncBody); unless it was
  // marked dirty or a material changed, there is nothing to look at.
  const bool materialsChanged = m_materialsDirty;
  m_materialsDirty = false;
  for (Collider2D* c : m_colliders) {
    const ColliderRecord& r = *c->m_record;
    if (!materialsChanged && !r.attachDirty && !r.shapesDirty && r.rigidbody && r.chain.empty()) continue;
    SyncCollider(c);
  }
  if (m_anyMassDirty) {
    m_anyMassDirty = false;
    for (Rigidbody2D* rb : m_bodies)
      if (rb->m_record->massDirty) ApplyMass(rb);
  }
  if (listenersAdded) RefreshTriggerListeners();
  // Joints only need a look after something that can move or break them: see every place that sets the flag.
  if (m_jointsDirty) {
    m_jointsDirty = false;
    for (HingeJoint2D* j : m_joints) SyncJoint(j);
  }
  m_syncNeeded = false;
  m_syncedClock = Transform::VersionClock();
}

void PhysicsWorld::Simulate(float dt) {
  if (m_inStep) {
    Log::Error("Physics2D::Simulate: called while a step or its callbacks run; ignored");
    return;
  }
  if (!(dt > 0) || !std::isfinite(dt)) return;
  m_inStep = true;
  Sync();
  FlushPoke();
  m_world->Step(dt, m_velocityIterations, m_positionIterations);
  ++m_steps;
  WriteBack();
  AgeLimbo();
  Deliver();
  m_inStep = false;
}

void PhysicsWorld::Reset() {
  m_gravity = {0, -9.81f};
  for (auto& m : m_collide) m = 0xFFFFFFFFu;
  m_hitTriggers = true;
  m_autoSimulation = true;
  m_velocityIterations = 8;
  m_positionIterations = 3;
  m_steps = 0;
  Rebuild();
}

void PhysicsWorld::Rebuild() {
  m_syncNeeded = true;
  m_pokePending = false;
  m_events.clear();
  m_pairs.clear();
  m_limbo.clear();
  for (Rigidbody2D* rb : m_bodies) {
    BodyRecord& r = *rb->m_record;
    if (r.body && r.body->GetType() != b2_staticBody) {
      rb->m_velocity = V(r.body->GetLinearVelocity());
      rb->m_angularVelocity = r.body->GetAngularVelocity() * kRad2Deg;
    }
    r.body = nullptr;
    r.colliders.clear();
  }
  for (Collider2D* c : m_colliders) {
    ColliderRecord& r = *c->m_record;
    r.body = r.ownStatic = nullptr;
    r.rigidbody = nullptr;
    r.fixtures.clear();
    r.chain.clear();
    r.attachDirty = r.shapesDirty = true;
  }
  for (HingeJoint2D* j : m_joints) {
    j->m_record->joint = nullptr;
    j->m_record->dirty = true;
  }
  m_jointsDirty = true;
  m_materialsDirty = true;
  m_anyMassDirty = true;
  m_world.reset();
  m_suppressExits = 0;
  CreateWorld();
  for (Rigidbody2D* rb : m_bodies) CreateBody(rb);
  m_attachAllDirty = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Contacts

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
      b2Vec2 rel = bb->GetLinearVelocityFromWorldPoint(wm.points[0]) - ba->GetLinearVelocityFromWorldPoint(wm.points[0]);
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

// ---------------------------------------------------------------------------------------------------------------
// Queries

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
    if (((mask >> (c->m_record->layer & 31)) & 1u) == 0) continue;
    if (f->IsSensor() && !m_hitTriggers) continue;
    if (ShapesOverlap(shape, xf, *f->GetShape(), f->GetBody()->GetTransform())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorld::OverlapPointQuery(Vector2 p, uint32_t mask, std::vector<Collider2D*>& out) {
  out.clear();
  Sync();
  b2AABB box;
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
    if (f->TestPoint(B(p))) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace engine::physics_detail
