#pragma once
// Physics2D: the one 2D physics world: gravity, the layer collision matrix, queries and the fixed step.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

/// Stepped by the core loop at Time::fixedDeltaTime (after components' FixedUpdate): push transform changes to
/// bodies, step, write poses back, then deliver contact and trigger callbacks. Queries first push pending transform
/// and collider changes, so they see the scene as the code left it. Query results are exact against the shapes
/// (closed shapes: touching counts) and sorted by collider creation order.
class Physics2D {
 public:
  /// Every layer.
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr int kLayerCount = 32;

  /// Gravity, world units per second squared (default (0, -9.81)).
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);

  /// Layer collision matrix (symmetric; every pair collides by default). Takes effect on existing contacts at once.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// Bit i set = the layer collides with layer i.
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);

  /// Whether queries report trigger colliders (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);

  /// Box query: centre, full size (world units), rotation (degrees), layers. First hit in creation order or null.
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                uint32_t layerMask = kAllLayers);
  /// Fills the caller's buffer with the first results (creation order); returns how many were written.
  static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                uint32_t layerMask = kAllLayers);

  /// Circle query: centre and radius, world units.
  static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, uint32_t layerMask = kAllLayers);
  static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                   uint32_t layerMask = kAllLayers);

  /// Every collider containing a world point (a ray of zero length).
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kAllLayers);
  static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers);

  /// When off, the loop does not step; call Simulate yourself (tests, tools). Default on.
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);
  /// One step of `seconds` (normally Time::fixedDeltaTime), with sync, write-back and callbacks.
  static void Simulate(float seconds);
  /// Pushes pending transform and collider changes to the simulation now.
  static void SyncTransforms();
  /// Solver iterations per step (defaults 8 and 3).
  static void SetIterations(int velocityIterations, int positionIterations);

  /// Bodies and convex shapes in the simulation (including the static bodies of body-less colliders).
  static int bodyCount();
  static int shapeCount();
  /// Steps taken since the last Reset.
  static uint64_t stepCount();

  /// Fresh world for tests: default gravity, matrix, settings; queued callbacks dropped. Live components stay
  /// registered and rebuild their bodies, shapes and joints before the next step or query.
  static void Reset();
  /// A new simulation with the same settings: every live body, shape and joint is made again from its component
  /// (poses and velocities kept), so what happens next no longer depends on what the world held before (the
  /// order Box2D meets pairs in follows its history). Contacts under way start again (their enter comes again).
  static void Rebuild();
};

}  // namespace engine
