#pragma once
// GameObject: a named node of the scene tree that owns its components and its transform.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject {
 public:
  /// Creates an active object in the active scene (or under parent, in the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// Destroys the object, its children and components at the end of the frame.
  static void Destroy(GameObject* object);
  /// Destroys one component at the end of the frame.
  static void Destroy(Component* component);
  /// Destroys at once (tests, tools, scene teardown). Not to be used while the world walks its lists' owner.
  static void DestroyImmediate(GameObject* object);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  /// Physics layer 0..31; values outside are clamped. Components hear OnLayerChanged.
  int layer() const { return m_layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  Transform* transform() { return &m_transform; }
  const Transform* transform() const { return &m_transform; }

  /// The object (with its children) survives scene loads; only meaningful on root objects.
  void DontDestroyOnLoad();
  bool survivesSceneLoad() const;
  /// Handle of the scene the object belongs to.
  int scene() const { return m_scene; }
  bool destroyPending() const { return m_destroyPending; }
  std::weak_ptr<LifeToken> lifeToken() const { return m_token; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), UpdateMaskOf<T>());
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// Self first, then each parent up to the root (active objects only unless includeInactive).
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &m_transform; t; t = t->parent()) {
      const GameObject* g = t->gameObject();
      if (!includeInactive && !g->activeInHierarchy()) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  /// Self first, then children depth first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* ch : m_transform.children())
      if (T* c = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    GetComponents<T>(out);
    for (Transform* ch : m_transform.children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
  /// Rises each time a component that listens to triggers is added anywhere; the physics uses it to stop skipping
  /// trigger contacts nobody heard before.
  static uint64_t triggerListenerEpoch() { return s_triggerListenerEpoch; }

  // Hooks a component's class overrides; the world and the physics call only those.
  enum UpdateBits {
    kUpdate = 1,
    kLateUpdate = 2,
    kFixedUpdate = 4,
    kCollisionEnter = 8,
    kCollisionExit = 16,
    kTriggerEnter = 32,
    kTriggerExit = 64,
  };

 private:
  friend class World;
  friend class Transform;
  GameObject(std::string name, int scene);

  template <class T>
  static constexpr int UpdateMaskOf() {
    // A class asks for per-frame calls by overriding the hook: the member pointer's class then differs.
    int m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    using CollisionHook = void (Component::*)(const Collision2D&);
    using TriggerHook = void (Component::*)(Collider2D*);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionHook>) m |= kCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionHook>) m |= kCollisionExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHook>) m |= kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerHook>) m |= kTriggerExit;
    return m;
  }
  void Attach(std::unique_ptr<Component> c, int updateMask);
  static inline uint64_t s_triggerListenerEpoch = 0;
  void OnParentChanged();
  void RefreshActive(bool parentActive);

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroyPending = false;
  bool m_dead = false;
  int m_scene = 0;
  Transform m_transform{this};
  std::vector<std::unique_ptr<Component>> m_components;
  std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
};

}  // namespace engine
