#pragma once
// Helpers shared by the PhysicsWorld sources (one per section: bodies, colliders, joints, step, contacts,
// queries); internal to engine/physics like the world itself.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::physics_detail {

inline b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
inline Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline bool Alive(const std::weak_ptr<LifeToken>& w) {
  auto t = w.lock();
  return t && t->alive;
}

inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Coordinates a pose or shape may have and still be simulated. Box2D squares distances, so values near the float
// limit overflow into infinities and NaNs inside its tree and solver; a far-off teleport or a runaway scale is
// logged and refused instead. Boards falling for hours stay well inside this.
inline constexpr float kFarLimit = 1e9f;
inline bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= kFarLimit; }
inline bool Usable(b2Vec2 p, float angle) { return Usable(p.x) && Usable(p.y) && std::isfinite(angle); }

inline std::string NameOf(const Component* c) {
  return c && c->gameObject() ? "'" + c->gameObject()->name() + "'" : std::string("(no object)");
}

// Box2D welds points closer than half a linear slop and needs a hull of three or more points with real area;
// otherwise it silently substitutes a box. Checking first lets us log and skip instead.
inline bool ValidForBox2D(const std::vector<b2Vec2>& pts) {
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
inline bool MassResolvable(const b2Shape& shape) {
  b2MassData md;
  shape.ComputeMass(&md, 1.0f);
  if (!(md.mass > 0) || !std::isfinite(md.I)) return false;
  float central = md.I - md.mass * b2Dot(md.center, md.center);
  return central > 1e-5f * md.I;
}

// Exact overlap of a query shape with a fixture: closed shapes, so touching counts. Distances are measured between
// the cores (ignoring Box2D's polygon skin) and circle radii are added back by hand.
inline constexpr float kTouchTolerance = 1e-5f;
inline bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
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
inline Quaternion ZRotation(float radians, const b2Rot& rot, Quaternion old) {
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

// Raises a counter for as long as it lives (when active), so every way out of a scope lowers it again.
class ScopedCount {
 public:
  explicit ScopedCount(int& count, bool active = true) : m_count(active ? &count : nullptr) {
    if (m_count) ++*m_count;
  }
  ~ScopedCount() {
    if (m_count) --*m_count;
  }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;

 private:
  int* m_count;
};

// Sets a flag for as long as it lives.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
  ~ScopedFlag() { m_flag = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& m_flag;
};

}  // namespace engine::physics_detail
