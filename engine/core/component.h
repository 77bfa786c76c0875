#pragma once
// Component: the base of every behaviour attached to a GameObject; the world calls its lifecycle hooks.

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

/// Shared flag that dies with its owner; systems keep a weak reference so they never touch a destroyed object.
struct LifeToken {
  bool alive = true;
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject* gameObject() const { return m_gameObject; }
  Transform* transform() const;

  /// Enabled components receive updates while their object is active in the hierarchy.
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  /// True once Destroy has been asked for this component or its object.
  bool destroyPending() const { return m_destroyPending; }
  /// Start has run.
  bool started() const { return m_started; }
  /// OnDestroy has run; the object is about to be freed.
  bool destroyed() const { return m_destroyed; }

  /// Weak handle that expires when this component is destroyed.
  std::weak_ptr<LifeToken> lifeToken() const { return m_token; }
  /// The GameObject::UpdateBits of the hooks this component's class overrides.
  int hookMask() const { return m_updateMask; }
  /// Readable type name for logs.
  virtual std::string TypeName() const;

  // Lifecycle, in this order: Awake (once, when first active) → OnEnable → Start (once, before the first
  // Update) → Update / LateUpdate each frame, FixedUpdate each physics step → OnDisable → OnDestroy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// The object's parent changed.
  virtual void OnTransformParentChanged() {}
  /// The object's physics layer changed.
  virtual void OnLayerChanged() {}
  /// The object became active or inactive in the hierarchy (before OnEnable / after OnDisable); for engine systems.
  virtual void OnActiveChanged(bool /*active*/) {}

  // Physics notifications, delivered after the step.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enabledCalled = false;  // OnEnable delivered and OnDisable not yet
  bool m_started = false;
  bool m_destroyPending = false;
  bool m_destroyed = false;
  int m_updateMask = 0;
  uint64_t m_order = 0;  // creation order: the order of update calls
  std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
};

}  // namespace engine
