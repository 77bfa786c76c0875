/*
 * Keeps each object's active state, layer and scene in step with its place in the tree, and tells
 * its components about changes. Creation, destruction and component activation go through the
 * World, while changes of active state and scene are passed down to the children from here.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name, int scene) : m_name(std::move(name)), m_scene(scene) {}

// Code that has locked the token can keep it in memory, so the flag also tells it that the object
// is gone.
GameObject::~GameObject() { m_token->alive = false; }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Instance().NewObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
  if (object) World::Instance().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component) World::Instance().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (object) World::Instance().DestroyNow(object);
}

void GameObject::SetLayer(int layer) {
  // Clamped before the comparison, so asking for 40 on layer 31 changes nothing and calls no hook.
  layer = std::clamp(layer, 0, 31);
  if (layer == m_layer) return;
  m_layer = layer;
  for (size_t i = 0; i < m_components.size(); ++i)
    if (!m_components[i]->m_destroyed) m_components[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  Transform* p = m_transform.parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

// Keeps activeInHierarchy equal to the parent's state and the object's own switch combined. The
// walk stops where the result does not change: a child switched off itself stays inactive when its
// parent comes back, and its subtree is not visited.
void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && m_activeSelf;
  if (now == m_activeInHierarchy) return;
  // Stored before any hook runs, so components that ask already see the new state.
  m_activeInHierarchy = now;
  World& w = World::Instance();
  // Parent first in both directions; a component list may grow while we walk it, so index by position.
  if (now) {
    for (size_t i = 0; i < m_components.size(); ++i) w.Activate(m_components[i].get());
  } else {
    for (size_t i = 0; i < m_components.size(); ++i) w.Deactivate(m_components[i].get());
  }
  auto children = m_transform.children();  // copy: callbacks may re-parent
  for (Transform* c : children) c->gameObject()->RefreshActive(now);
}

void GameObject::DontDestroyOnLoad() {
  // Starts at the root, so calling this on a child marks the whole tree.
  Transform* r = m_transform.root();
  std::vector<Transform*> stack{r};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->m_scene = World::kSurvivorScene;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

bool GameObject::survivesSceneLoad() const { return m_scene == World::kSurvivorScene; }

void GameObject::Attach(std::unique_ptr<Component> c, int updateMask) {
  Component* raw = c.get();
  // The owner link and ownership are set before the world learns of the component, so it is
  // registered fully attached.
  raw->m_gameObject = this;
  m_components.push_back(std::move(c));
  if (updateMask & (kTriggerEnter | kTriggerExit)) ++s_triggerListenerEpoch;
  World::Instance().Register(raw, updateMask);
}

// Updates scene, then active state, then notifies, so OnTransformParentChanged sees both settled.
// An object moved to the root keeps its scene and depends only on its own active switch.
void GameObject::OnParentChanged() {
  Transform* p = m_transform.parent();
  if (p) {
    // Children live in their parent's scene.
    int scene = p->gameObject()->m_scene;
    std::vector<Transform*> stack{&m_transform};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->m_scene = scene;
      for (Transform* c : t->children()) stack.push_back(c);
    }
  }
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
  for (size_t i = 0; i < m_components.size(); ++i)
    if (!m_components[i]->m_destroyed) m_components[i]->OnTransformParentChanged();
}

}  // namespace engine
