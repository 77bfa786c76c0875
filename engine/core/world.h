#pragma once
// World: owns every GameObject, runs the component lifecycle and the per-frame calls in a fixed order.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World {
 public:
  static World& Instance();

  /// Scene handle new root objects go into.
  int activeScene() const { return m_activeScene; }
  void SetActiveScene(int handle) { m_activeScene = handle; }
  /// Handle reserved for objects that survive scene loads.
  static constexpr int kSurvivorScene = -1;

  /// Runs Start on components that are due, then Update on every active, enabled component asking for it.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunFixedUpdate();
  /// Deletes what Destroy asked for during the frame.
  void FlushDestroyed();

  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

  /// Destroys every root object of a scene at once (with callbacks), children included.
  void DestroyScene(int handle);
  /// Destroys everything at once; the world is empty afterwards (tests, shutdown).
  void Clear();

  /// Live root objects in creation order.
  std::vector<GameObject*> RootObjects() const;
  std::vector<GameObject*> AllObjects() const;
  size_t ObjectCount() const;
  /// First component of type T in creation order (active and enabled unless includeInactive).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : m_components)
      if (c && !c->m_destroyPending && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : m_components)
      if (c && !c->m_destroyPending && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// While a build is open, new components wait: Awake/OnEnable run for all of them, in creation order, when the
  /// outermost build ends, so a component can find its siblings in Awake (templates and scenes use this).
  void BeginBuild() { ++m_buildDepth; }
  void EndBuild();

  /// First active object with this name, or null.
  GameObject* Find(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Component;
  World() = default;
  GameObject* NewObject(std::string name, Transform* parent);
  void Register(Component* c, int mask);
  void Activate(Component* c);    // awake + enable as the object becomes active
  void Deactivate(Component* c);  // disable as the object becomes inactive
  void QueueDestroy(GameObject* g);
  void QueueDestroy(Component* c);
  void DestroyNow(GameObject* g);
  void DestroyComponentNow(Component* c);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<Component*> m_components;  // creation order; null once destroyed
  std::vector<Component*> m_update, m_lateUpdate, m_fixedUpdate, m_pendingStart;
  std::vector<GameObject*> m_destroyObjects;
  std::vector<Component*> m_destroyComponents;
  uint64_t m_nextOrder = 0;
  int m_activeScene = 0;
  bool m_dirtyLists = false;
  int m_buildDepth = 0;
  std::vector<std::weak_ptr<LifeToken>> m_builtTokens;
  std::vector<Component*> m_built;
};

}  // namespace engine
