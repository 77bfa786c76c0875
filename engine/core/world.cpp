/*
 * Owns all objects and drives components from Awake to OnDestroy. Register files a component into
 * the lists its mask asks for and activates it, or holds it until EndBuild while a build is open;
 * RunStart later starts it, and the Run calls visit only started ones. Destruction has two stages:
 * callbacks run and flags are set first, and Compact frees the memory afterwards. The shared
 * g_iterating count holds Compact back while a list or subtree is being walked, so code that runs
 * callbacks must raise it, lower it and then call Compact.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
// Walks a subtree parent first.
template <class F>
void ForSubtree(GameObject* g, F&& f) {
  f(g);
  // A copy, taken after the visit, so a callback that re-parents or adds children does not disturb
  // this loop.
  auto children = g->transform()->children();
  for (Transform* c : children) ForSubtree(c->gameObject(), f);
}
int g_iterating = 0;  // >0 while the world walks its lists; deletions wait for the walk to end
}  // namespace

World& World::Instance() {
  static World w;
  return w;
}

GameObject* World::NewObject(std::string name, Transform* parent) {
  int scene = parent ? parent->gameObject()->scene() : m_activeScene;
  m_objects.emplace_back(new GameObject(std::move(name), scene));
  GameObject* g = m_objects.back().get();
  if (parent) {
    // Keeps the local pose as it is, so the new object starts at the parent's origin and not at
    // the world's.
    g->m_transform.SetParent(parent, false);
  }
  return g;
}

void World::Register(Component* c, int mask) {
  c->m_order = m_nextOrder++;
  c->m_updateMask = mask;
  if (c->m_gameObject->m_destroyPending) c->m_destroyPending = true;  // added to a doomed object: never starts
  m_components.push_back(c);
  if (mask & GameObject::kUpdate) m_update.push_back(c);
  if (mask & GameObject::kLateUpdate) m_lateUpdate.push_back(c);
  if (mask & GameObject::kFixedUpdate) m_fixedUpdate.push_back(c);
  // Queued even when inactive or disabled; RunStart keeps it waiting until it qualifies.
  m_pendingStart.push_back(c);
  if (m_buildDepth > 0) {
    m_built.push_back(c);
    m_builtTokens.push_back(c->m_token);
    return;
  }
  if (c->m_gameObject->activeInHierarchy()) Activate(c);
}

void World::EndBuild() {
  // Nested builds only count down: at depth 2 the inner call leaves 1 and returns, and the outer
  // one reaches 0 and activates. A call without an open build is ignored.
  if (m_buildDepth == 0 || --m_buildDepth > 0) return;
  std::vector<Component*> built;
  // Taken out first, because an Awake below may open a build of its own and fill these lists
  // again.
  built.swap(m_built);
  std::vector<std::weak_ptr<LifeToken>> tokens;
  tokens.swap(m_builtTokens);
  ++g_iterating;  // keep destroyed ones in memory while we walk
  for (size_t i = 0; i < built.size(); ++i) {
    // The token tells whether the component is still alive without touching the component, which
    // may have been freed while the build was open.
    auto t = tokens[i].lock();
    if (!t || !t->alive) continue;
    Component* c = built[i];
    if (c->m_gameObject->activeInHierarchy()) Activate(c);
  }
  --g_iterating;
  Compact();
}

void World::Activate(Component* c) {
  if (c->m_destroyed) return;
  if (!c->m_awoken) {
    c->m_awoken = true;
    c->Awake();
    if (c->m_destroyed) return;
  }
  GameObject* g = c->m_gameObject;
  if (!g->activeInHierarchy()) return;  // Awake may have deactivated the object
  c->OnActiveChanged(true);
  // m_enabledCalled keeps OnEnable and OnDisable paired: Awake may already have led to OnEnable,
  // and it must not run twice.
  if (c->m_enabled && !c->m_enabledCalled) {
    c->m_enabledCalled = true;
    c->OnEnable();
  }
}

void World::Deactivate(Component* c) {
  // A component that never awoke has had no OnEnable, so it gets no OnDisable either.
  if (c->m_destroyed || !c->m_awoken) return;
  if (c->m_enabledCalled) {
    c->m_enabledCalled = false;
    c->OnDisable();
  }
  c->OnActiveChanged(false);
}

void World::RunStart() {
  ++g_iterating;
  std::vector<Component*> due;
  // Components created by a Start call land in the emptied list and wait for the next RunStart.
  due.swap(m_pendingStart);
  for (Component* c : due) {
    if (c->m_destroyed || c->m_started) continue;
    if (c->isActiveAndEnabled() && !c->m_destroyPending) {
      c->m_started = true;
      c->Start();
    } else {
      m_pendingStart.push_back(c);  // waits until it is active and enabled
    }
  }
  --g_iterating;
  Compact();
}

namespace {
template <class F>
void RunList(std::vector<Component*>& list, F&& call) {
  ++g_iterating;
  // The list may grow while we walk it; new components start next frame, so they are skipped by m_started.
  for (size_t i = 0; i < list.size(); ++i) {
    // Indexed access, because a callback that adds a component may reallocate the list and
    // invalidate iterators.
    Component* c = list[i];
    if (!c->destroyed() && c->started() && !c->destroyPending() && c->isActiveAndEnabled()) call(c);
  }
  --g_iterating;
}
}  // namespace

void World::RunUpdate() {
  RunList(m_update, [](Component* c) { c->Update(); });
  Compact();
}
void World::RunLateUpdate() {
  RunList(m_lateUpdate, [](Component* c) { c->LateUpdate(); });
  Compact();
}
void World::RunFixedUpdate() {
  RunList(m_fixedUpdate, [](Component* c) { c->FixedUpdate(); });
  Compact();
}

void World::BroadcastApplicationPause(bool paused) {
  ++g_iterating;
  for (size_t i = 0; i < m_components.size(); ++i)
    if (m_components[i]->isActiveAndEnabled()) m_components[i]->OnApplicationPause(paused);
  --g_iterating;
  Compact();
}
void World::BroadcastApplicationFocus(bool focused) {
  ++g_iterating;
  for (size_t i = 0; i < m_components.size(); ++i)
    if (m_components[i]->isActiveAndEnabled()) m_components[i]->OnApplicationFocus(focused);
  --g_iterating;
  Compact();
}
void World::BroadcastApplicationQuit() {
  ++g_iterating;
  for (size_t i = 0; i < m_components.size(); ++i)
    if (!m_components[i]->m_destroyed) m_components[i]->OnApplicationQuit();
  --g_iterating;
  Compact();
}

void World::QueueDestroy(GameObject* g) {
  // The first call flags the whole subtree, so a later Destroy of a child of a queued object adds
  // no second entry.
  if (g->m_destroyPending) return;
  ForSubtree(g, [](GameObject* o) {
    o->m_destroyPending = true;
    for (auto& c : o->m_components) c->m_destroyPending = true;
  });
  m_destroyObjects.push_back(g);
}

void World::QueueDestroy(Component* c) {
  if (c->m_destroyPending) return;
  c->m_destroyPending = true;
  m_destroyComponents.push_back(c);
}

void World::DestroyNow(GameObject* g) {
  if (g->m_dead) return;
  // Callbacks may destroy more at once; nothing is freed until this walk is over.
  ++g_iterating;
  // Disable first (parent first), then OnDestroy (parent first), then unlink.
  if (g->activeInHierarchy()) {
    ForSubtree(g, [this](GameObject* o) {
      // An inactive child under an active parent has already been disabled, so its components are
      // left alone.
      if (!o->m_activeInHierarchy) return;
      for (size_t i = 0; i < o->m_components.size(); ++i) Deactivate(o->m_components[i].get());
    });
  }
  ForSubtree(g, [](GameObject* o) {
    o->m_destroyPending = true;
    for (size_t i = 0; i < o->m_components.size(); ++i) {
      Component* c = o->m_components[i].get();
      if (c->m_destroyed) continue;
      c->m_destroyPending = true;
      // OnDestroy answers Awake: a component on an object that was never active goes without
      // either call.
      if (c->m_awoken) c->OnDestroy();
      c->m_destroyed = true;
      c->m_token->alive = false;
    }
  });
  // A separate pass, so objects are marked dead only after every OnDestroy in the subtree has run.
  ForSubtree(g, [](GameObject* o) {
    o->m_dead = true;
    o->m_activeInHierarchy = false;
    o->m_token->alive = false;
  });
  // Only the top is unlinked; its descendants are freed along with it.
  g->m_transform.DetachForDestroy();
  --g_iterating;
  m_dirtyLists = true;
  Compact();
}

void World::DestroyComponentNow(Component* c) {
  if (c->m_destroyed) return;
  ++g_iterating;
  if (c->m_enabledCalled) {
    c->m_enabledCalled = false;
    c->OnDisable();
  }
  if (c->m_awoken) c->OnDestroy();
  c->m_destroyed = true;
  c->m_token->alive = false;
  --g_iterating;
  m_dirtyLists = true;
  Compact();
}

void World::FlushDestroyed() {
  // Callbacks may destroy more; keep going until the queues are empty.
  // The queued pointers stay valid because nothing is freed until the queues are drained.
  ++g_iterating;
  // Each round handles what the previous round's callbacks queued. The cap stops callbacks that
  // queue more without end; after 64 rounds the rest stays queued for the next flush.
  for (int guard = 0; guard < 64 && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++guard) {
    std::vector<Component*> comps;
    comps.swap(m_destroyComponents);
    for (Component* c : comps) DestroyComponentNow(c);
    std::vector<GameObject*> objs;
    objs.swap(m_destroyObjects);
    for (GameObject* g : objs) DestroyNow(g);
  }
  --g_iterating;
  Compact();
}

void World::Compact() {
  // Nested walks each call this, but only the call made after the outermost one has ended does the
  // work.
  if (g_iterating > 0 || !m_dirtyLists) return;
  auto dead = [](Component* c) { return c->m_destroyed; };
  // The raw pointer lists go first: their tests read flags inside the objects, which the
  // unique_ptr erasures below free.
  std::erase_if(m_components, dead);
  std::erase_if(m_update, dead);
  std::erase_if(m_lateUpdate, dead);
  std::erase_if(m_fixedUpdate, dead);
  std::erase_if(m_pendingStart, dead);
  std::erase_if(m_destroyComponents, dead);
  std::erase_if(m_destroyObjects, [](GameObject* g) { return g->m_dead; });
  for (auto& o : m_objects) {
    if (o->m_dead) continue;
    std::erase_if(o->m_components, [](const std::unique_ptr<Component>& c) { return c->m_destroyed; });
  }
  std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return o->m_dead; });
  m_dirtyLists = false;
}

void World::DestroyScene(int handle) {
  std::vector<GameObject*> roots;
  // Roots are collected before any is destroyed, because callbacks may create objects and so
  // reallocate m_objects. A root already destroyed by another's callback is skipped by the m_dead
  // test in DestroyNow.
  for (auto& o : m_objects)
    if (!o->m_dead && o->m_scene == handle && !o->m_transform.parent()) roots.push_back(o.get());
  ++g_iterating;  // a root's OnDestroy may destroy a later root at once
  for (GameObject* g : roots) DestroyNow(g);
  --g_iterating;
  Compact();
}

void World::Clear() {
  std::vector<GameObject*> roots;
  for (auto& o : m_objects)
    if (!o->m_dead && !o->m_transform.parent()) roots.push_back(o.get());
  ++g_iterating;
  for (GameObject* g : roots) DestroyNow(g);
  --g_iterating;
  m_destroyObjects.clear();
  m_destroyComponents.clear();
  int saved = g_iterating;
  g_iterating = 0;
  m_dirtyLists = true;
  Compact();
  g_iterating = saved;
  if (!m_objects.empty()) Log::Warning("World::Clear: objects remain after clearing");
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (!o->m_dead && !o->m_transform.parent()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (!o->m_dead) out.push_back(o.get());
  return out;
}

size_t World::ObjectCount() const {
  size_t n = 0;
  for (auto& o : m_objects) n += !o->m_dead;
  return n;
}

GameObject* World::Find(const std::string& name) const {
  // Objects are stored in creation order, so among equal names the oldest active one wins.
  for (auto& o : m_objects)
    if (!o->m_dead && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

}  // namespace engine
