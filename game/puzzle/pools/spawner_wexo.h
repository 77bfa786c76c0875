#pragma once
// SpawnerWexo: the one pool of item type X, owned by the spawner component T (a singleton per T).
//
//   class NailSpawner : public game::SpawnerWexo<NailSpawner, Nail_Item> {};
//   Nail_Item* n = NailSpawner::get_Instance()->_pool.Get();   ...   n->ResetPool();

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/core/world.h"
#include "game/puzzle/pools/object_pool.h"
#include "game/puzzle/pools/pool_home.h"

namespace game {

template <class T, class X>
class SpawnerWexo : public engine::Component {
 public:
  SpawnerWexo() {
    _pool.Configure([this] { return CreateItem(); }, [](X* x) { TakeItem(x); }, [this](X* x) { ReleaseItem(x); },
                    [](X* x) { engine::GameObject::Destroy(x->gameObject()); });
  }

  /// The spawner of type T; searched in the loaded scenes on first use (null when there is none).
  static T* get_Instance() {
    if (!Live()) {
      instance = engine::World::Instance().FindObjectOfType<T>(true);
      s_token = instance ? instance->lifeToken() : std::weak_ptr<engine::LifeToken>{};
    }
    return instance;
  }

  /// The pool of X items (150 reserved, at most 150 idle, double release reported).
  ObjectPool<X> _pool;
  /// Name of the registered template (engine::Prefabs) new items are copied from.
  std::string _poolItemPrefab;

  void Awake() override {
    if (Live() && instance != static_cast<T*>(this)) {
      // A second copy (a new scene holding one): the first stays in charge.
      engine::GameObject::Destroy(this);
      return;
    }
    instance = static_cast<T*>(this);
    s_token = lifeToken();
    gameObject()->transform()->root()->gameObject()->DontDestroyOnLoad();
    _pool.SetName(TypeName());
  }
  void OnDestroy() override {
    if (instance == static_cast<T*>(this)) {
      instance = nullptr;
      s_token.reset();
    }
  }
  std::string TypeName() const override { return SpawnerName(); }
  /// Readable name of T for log lines.
  static std::string SpawnerName() {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : typeid(T).name();
    std::free(readable);
    return out;
  }

 protected:
  /// The one spawner of type T.
  static inline T* instance = nullptr;

 private:
  static inline std::weak_ptr<engine::LifeToken> s_token;
  static bool Live() {
    auto t = s_token.lock();
    return instance && t && t->alive;
  }

  X* CreateItem() {
    engine::GameObject* g = engine::Prefabs::Instantiate(_poolItemPrefab);
    if (!g) {
      engine::Log::Error(TypeName() + ": template \"" + _poolItemPrefab + "\" could not be made");
      return nullptr;
    }
    X* x = g->GetComponent<X>();
    if (!x) {
      engine::Log::Error(TypeName() + ": template \"" + _poolItemPrefab + "\" has no pooled item component");
      engine::GameObject::Destroy(g);
      return nullptr;
    }
    x = x->IGetComponentWexo();
    x->SetPool(&_pool);
    return x;
  }
  static void TakeItem(X* x) {
    x->gameObject()->SetActive(true);
    x->StartCreate();
  }
  void ReleaseItem(X* x) {
    engine::Transform* home = PoolHome::Get();
    if (!home) home = transform();  // no game-scene controller yet: wait under the spawner (it survives too)
    x->transform()->SetParent(home, true);
    x->gameObject()->SetActive(false);
    x->ResetAfterRelease();
  }
};

}  // namespace game
