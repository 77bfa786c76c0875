#pragma once
// PhysicsWorld: the Box2D side of engine/physics (internal: includes Box2D; never include outside engine/physics).

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/loop.h"
#include "engine/core/math.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_point_2d.h"

namespace engine {
class Rigidbody2D;
class HingeJoint2D;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct BodyRecord {
  bool registered = false;
  b2Body* body = nullptr;
  Transform* transform = nullptr;  // the owner's, kept to save a lookup per body and step
  uint64_t seenVersion = 0;
  Vector2 seenScale{1, 1};
  b2Vec2 writtenPos{0, 0};
  float writtenAngle = 0;  // radians
  bool massDirty = false;
  uint64_t teleports = 0;  // times moved through its transform; joints re-anchor when it grows
  std::vector<Collider2D*> colliders;  // attached, in attach order
};

/// One link of the transform chain from a collider up to its body's object, as last built.
struct ChainLink {
  const Transform* transform;
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale;
  bool operator==(const ChainLink&) const = default;
};

struct ColliderRecord {
  bool registered = false;
  bool attachDirty = true;
  bool shapesDirty = true;
  Rigidbody2D* rigidbody = nullptr;  // owner of the body the shapes are on; null = own static body
  b2Body* body = nullptr;            // body the fixtures are on
  b2Body* ownStatic = nullptr;
  std::vector<b2Fixture*> fixtures;
  std::vector<ChainLink> chain;
  uint64_t seenVersion = 0;
  Vector2 seenScale{1, 1};
  const PhysicsMaterial2D* material = nullptr;
  uint64_t materialVersion = 0;
  int layer = 0;
  bool builtTrigger = false;
  bool hearsTriggers = false;  // a component on its object or its body's object listens to trigger events
};

struct JointRecord {
  bool registered = false;
  bool dirty = true;
  b2RevoluteJoint* joint = nullptr;
  Rigidbody2D* body = nullptr;       // own body when made
  Rigidbody2D* connected = nullptr;  // connected body when made (null = world)
  uint64_t seenTeleports = 0;        // own body's teleport count when made
  bool warnedNoBody = false;
};

class PhysicsWorld : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  static PhysicsWorld& Get();

  // Settings.
  Vector2 gravity() const { return m_gravity; }
  void SetGravity(Vector2 g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  uint32_t GetLayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, uint32_t mask);
  bool queriesHitTriggers() const { return m_hitTriggers; }
  void SetQueriesHitTriggers(bool on) { m_hitTriggers = on; }
  bool autoSimulation() const { return m_autoSimulation; }
  void SetAutoSimulation(bool on) { m_autoSimulation = on; }
  void SetIterations(int v, int p);

  void Simulate(float dt);
  void Sync();
  void Reset();
  void Rebuild();
  int bodyCount() const { return m_world->GetBodyCount() - 1; }  // minus the ground body
  int shapeCount() const;
  uint64_t stepCount() const { return m_steps; }

  // Queries: results sorted by creation order, unique.
  void OverlapShape(const b2Shape& shape, const b2Transform& xf, uint32_t mask, std::vector<Collider2D*>& out);
  void OverlapPointQuery(Vector2 p, uint32_t mask, std::vector<Collider2D*>& out);
  std::vector<Collider2D*>& scratch() { return m_scratch; }

  // Components.
  void RegisterBody(Rigidbody2D* rb);
  void UnregisterBody(Rigidbody2D* rb);
  void BodyTypeChanged(Rigidbody2D* rb);
  void BodySettingsChanged(Rigidbody2D* rb);
  void BodyMassChanged(Rigidbody2D* rb);
  void BodySimulatedChanged(Rigidbody2D* rb);
  void RegisterCollider(Collider2D* c);
  void UnregisterCollider(Collider2D* c);
  void ColliderTriggerChanged(Collider2D* c);
  void ColliderLayerChanged(Collider2D* c);
  void HierarchyChanged() { m_attachAllDirty = true; MarkJointsDirtyOnly(); }
  void MaterialsChanged() { m_materialsDirty = m_syncNeeded = true; }
  /// A component changed something the next sync must look at (shapes, sizes).
  void NeedSync() { m_syncNeeded = true; }
  void RegisterJoint(HingeJoint2D* j);
  void UnregisterJoint(HingeJoint2D* j);
  void JointChanged(HingeJoint2D* j);  // anchors, bodies, collision: make again
  void RefreshJoint(HingeJoint2D* j);  // bring one joint (and its bodies) up to date now
  void JointLiveSettingsChanged(HingeJoint2D* j);  // limits and motor: update in place

  Bounds2D ColliderBounds(const Collider2D* c);
  bool ColliderOverlapPoint(const Collider2D* c, Vector2 p);
  static b2Body* BodyOf(const Rigidbody2D* rb);
  static b2RevoluteJoint* JointOf(const HingeJoint2D* j);

  // Box2D callbacks (inside the step: queue only).
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld();
  void CreateWorld();
  void CreateBody(Rigidbody2D* rb);
  void DestroyBody(Rigidbody2D* rb);
  void SyncBody(Rigidbody2D* rb);
  void SyncCollider(Collider2D* c);
  void ResolveAttachment(Collider2D* c);
  static bool HearsTriggers(const Collider2D* c, const Rigidbody2D* body);
  void RefreshTriggerListeners();
  void DetachCollider(Collider2D* c);
  void DestroyFixtures(Collider2D* c);
  void BuildFixtures(Collider2D* c);
  void ApplyMass(Rigidbody2D* rb);
  void ApplyMaterial(Collider2D* c);
  void SyncJoint(HingeJoint2D* j);
  void DestroyJoint(HingeJoint2D* j);
  void MarkJointsDirtyOnly();
  void WriteBack();
  void AgeLimbo();
  void Deliver();
  void RefilterLayers(int a, int b);
  void PokeNewContacts();
  void FlushPoke();
  std::vector<ChainLink> ChainOf(const Collider2D* c, const Transform* bodyTransform) const;
  static bool ChainMatches(const Collider2D* c, const Transform* bodyTransform, const std::vector<ChainLink>& chain);

  enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  struct Event {
    EventKind kind;
    Collider2D* a;
    Collider2D* b;
    std::weak_ptr<LifeToken> ta, tb;
    b2Vec2 points[2];
    float separations[2];
    int pointCount = 0;
    b2Vec2 normal{0, 0};       // from a towards b
    b2Vec2 relVelocity{0, 0};  // b minus a at the first point
  };
  struct PairState {
    int count = 0;
    bool trigger = false;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::weak_ptr<LifeToken> ta, tb;
  };
  struct LimboEntry {
    std::pair<uint64_t, uint64_t> key;
    PairState state;
    int age = 0;
  };
  static std::pair<uint64_t, uint64_t> KeyOf(const Collider2D* a, const Collider2D* b);
  void QueueEvent(EventKind kind, const PairState& s, b2Contact* contact);
  void DeliverTo(GameObject* target, const std::weak_ptr<LifeToken>& targetToken, const Event& e, bool sideA);

  std::unique_ptr<b2World> m_world;
  b2Body* m_ground = nullptr;
  Vector2 m_gravity{0, -9.81f};
  uint32_t m_collide[32];
  bool m_hitTriggers = true;
  bool m_autoSimulation = true;
  int m_velocityIterations = 8;
  int m_positionIterations = 3;
  uint64_t m_steps = 0;
  bool m_inStep = false;
  bool m_attachAllDirty = false;
  bool m_jointsDirty = true;      // some joint may need making, re-anchoring or dropping
  bool m_pokePending = false;     // a pair-finding pass is owed at the next step
  bool m_syncNeeded = true;       // a change no transform version shows is waiting for Sync
  uint64_t m_syncedClock = 0;     // the transform version clock at the end of the last sync
  uint64_t m_listenerEpoch = 0;   // GameObject::triggerListenerEpoch() the colliders' hearsTriggers were worked out at
  bool m_materialsDirty = true;   // a material or a collider's material changed since the last sync
  bool m_anyMassDirty = true;     // some body's massDirty is set
  int m_suppressExits = 0;  // >0 while we rebuild: ended contacts wait in limbo instead of reporting exit
  Loop::HookId m_hook = 0;

  std::vector<Rigidbody2D*> m_bodies;
  std::vector<Collider2D*> m_colliders;
  std::vector<HingeJoint2D*> m_joints;
  std::map<std::pair<uint64_t, uint64_t>, PairState> m_pairs;
  std::vector<LimboEntry> m_limbo;
  std::vector<Event> m_events;
  std::vector<Event> m_delivering;
  std::vector<Collider2D*> m_scratch;
  std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>> m_deliverComponents;
};

}  // namespace engine::physics_detail
