/*
 * Static front for the single PhysicsWorld: settings and stepping calls are passed straight on,
 * and overlap queries are turned into Box2D shapes first. Each query comes in three forms that
 * share one search and differ in where results go. The single and NonAlloc forms use the world's
 * scratch vector, and the All form fills a vector of its own.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/physics_world.h"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {
// Copies as many hits as fit and returns that number. With 5 hits and room for 3, the first 3 are
// written and 3 is returned, so a full buffer may mean that more were found.
int CopyOut(const std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
  size_t n = std::min(found.size(), results.size());
  std::copy_n(found.begin(), n, results.begin());
  return static_cast<int>(n);
}

// Builds the box around the origin and puts its place and turn in xf, so the two must be used
// together. Box2D wants half sizes and radians: size (2, -4) at 90 degrees gives hx 1, hy 2 and a
// turn of about 1.571. A side or angle that is not finite counts as 0.
b2PolygonShape BoxShape(Vector2 point, Vector2 size, float angle, b2Transform& xf) {
  b2PolygonShape box;
  float hx = std::isfinite(size.x) ? std::fabs(size.x) * 0.5f : 0.0f;
  float hy = std::isfinite(size.y) ? std::fabs(size.y) * 0.5f : 0.0f;
  box.SetAsBox(hx, hy);
  xf.Set({point.x, point.y}, std::isfinite(angle) ? angle * kDeg2Rad : 0.0f);
  return box;
}

// The circle's own centre stays at the origin and xf carries the position; its rotation is 0
// because turning a circle changes nothing. A negative radius is used by its size, so -2 acts as
// 2.
b2CircleShape CircleShape(Vector2 point, float radius, b2Transform& xf) {
  b2CircleShape c;
  c.m_radius = std::isfinite(radius) ? std::fabs(radius) : 0.0f;
  xf.Set({point.x, point.y}, 0);
  return c;
}

void Box(Vector2 point, Vector2 size, float angle, uint32_t mask, std::vector<Collider2D*>& out) {
  b2Transform xf;
  b2PolygonShape s = BoxShape(point, size, angle, xf);
  PhysicsWorld::Get().OverlapShape(s, xf, mask, out);
}

void Circle(Vector2 point, float radius, uint32_t mask, std::vector<Collider2D*>& out) {
  b2Transform xf;
  b2CircleShape s = CircleShape(point, radius, xf);
  PhysicsWorld::Get().OverlapShape(s, xf, mask, out);
}
}  // namespace

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vector2 g) { PhysicsWorld::Get().SetGravity(g); }

// Layer numbers are passed on as given; nothing on this side checks them against kLayerCount.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
uint32_t Physics2D::GetLayerCollisionMask(int layer) { return PhysicsWorld::Get().GetLayerCollisionMask(layer); }
void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) { PhysicsWorld::Get().SetLayerCollisionMask(layer, mask); }

bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool on) { PhysicsWorld::Get().SetQueriesHitTriggers(on); }

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t mask) {
  // The scratch vector belongs to the world and is used again by later queries, so only a pointer
  // taken from it leaves this method, never the reference. front() is the right answer only
  // because results arrive in creation order.
  auto& s = PhysicsWorld::Get().scratch();
  Box(point, size, angle, mask, s);
  return s.empty() ? nullptr : s.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, uint32_t mask) {
  // A local vector, since the caller keeps the result and a later query must not overwrite it.
  std::vector<Collider2D*> out;
  Box(point, size, angle, mask, out);
  return out;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  uint32_t mask) {
  // Searches into scratch rather than the caller's span, because the number of hits is unknown
  // until the query is done.
  auto& s = PhysicsWorld::Get().scratch();
  Box(point, size, angle, mask, s);
  return CopyOut(s, results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t mask) {
  auto& s = PhysicsWorld::Get().scratch();
  Circle(point, radius, mask, s);
  return s.empty() ? nullptr : s.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, uint32_t mask) {
  std::vector<Collider2D*> out;
  Circle(point, radius, mask, out);
  return out;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results, uint32_t mask) {
  auto& s = PhysicsWorld::Get().scratch();
  Circle(point, radius, mask, s);
  return CopyOut(s, results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask) {
  auto& s = PhysicsWorld::Get().scratch();
  // A point needs no shape or transform, so it goes to its own world query instead of
  // OverlapShape; the handling of results is the same as for boxes and circles.
  PhysicsWorld::Get().OverlapPointQuery(point, mask, s);
  return s.empty() ? nullptr : s.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t mask) {
  std::vector<Collider2D*> out;
  PhysicsWorld::Get().OverlapPointQuery(point, mask, out);
  return out;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, uint32_t mask) {
  auto& s = PhysicsWorld::Get().scratch();
  PhysicsWorld::Get().OverlapPointQuery(point, mask, s);
  return CopyOut(s, results);
}

bool Physics2D::autoSimulation() { return PhysicsWorld::Get().autoSimulation(); }
void Physics2D::SetAutoSimulation(bool on) { PhysicsWorld::Get().SetAutoSimulation(on); }
void Physics2D::Simulate(float seconds) { PhysicsWorld::Get().Simulate(seconds); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }
void Physics2D::SetIterations(int v, int p) { PhysicsWorld::Get().SetIterations(v, p); }
int Physics2D::bodyCount() { return PhysicsWorld::Get().bodyCount(); }
int Physics2D::shapeCount() { return PhysicsWorld::Get().shapeCount(); }
uint64_t Physics2D::stepCount() { return PhysicsWorld::Get().stepCount(); }
void Physics2D::Reset() { PhysicsWorld::Get().Reset(); }
void Physics2D::Rebuild() { PhysicsWorld::Get().Rebuild(); }

}  // namespace engine
