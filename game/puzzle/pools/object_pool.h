#pragma once
// ObjectPool: a stack of idle items handed out again before new ones are made, with a double-release check.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace game {

template <class X>
class ObjectPool {
 public:
  using CreateFn = std::function<X*()>;
  using ItemFn = std::function<void(X*)>;

  /// Room reserved up front and the most idle items kept; items given back beyond that are discarded.
  static constexpr int kDefaultCapacity = 150;
  static constexpr int kDefaultMaxSize = 150;

  ObjectPool() = default;
  ObjectPool(CreateFn create, ItemFn onGet, ItemFn onRelease, ItemFn onDestroy, bool collectionCheck = true,
             int defaultCapacity = kDefaultCapacity, int maxSize = kDefaultMaxSize) {
    Configure(std::move(create), std::move(onGet), std::move(onRelease), std::move(onDestroy), collectionCheck,
              defaultCapacity, maxSize);
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  void Configure(CreateFn create, ItemFn onGet, ItemFn onRelease, ItemFn onDestroy, bool collectionCheck = true,
                 int defaultCapacity = kDefaultCapacity, int maxSize = kDefaultMaxSize) {
    m_create = std::move(create);
    m_onGet = std::move(onGet);
    m_onRelease = std::move(onRelease);
    m_onDestroy = std::move(onDestroy);
    m_collectionCheck = collectionCheck;
    m_maxSize = maxSize < 1 ? 1 : maxSize;
    m_idle.reserve(static_cast<size_t>(defaultCapacity > 0 ? defaultCapacity : 0));
  }
  /// Name used in log lines (usually the spawner's).
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& name() const { return m_name; }

  /// The most recently given-back idle item, or a new one; null when nothing could be made (logged by the maker).
  X* Get() {
    X* item = nullptr;
    while (!m_idle.empty()) {
      Idle idle = std::move(m_idle.back());
      m_idle.pop_back();
      if (Alive(idle)) {
        item = idle.item;
        break;
      }
      --m_countAll;  // destroyed behind the pool's back
    }
    if (!item) {
      if (!m_create) {
        engine::Log::Error("ObjectPool " + m_name + ": no way to make a new item");
        return nullptr;
      }
      item = m_create();
      if (!item) return nullptr;
      ++m_countAll;
    }
    if (m_onGet) m_onGet(item);
    return item;
  }

  /// Gives an item back. An item already idle is reported and ignored (false); so is null.
  bool Release(X* item) {
    if (!item) {
      engine::Log::Error("ObjectPool " + m_name + ": null item given back");
      return false;
    }
    if (m_collectionCheck) {
      for (const Idle& idle : m_idle) {
        if (idle.item == item && Alive(idle)) {
          engine::Log::Error("ObjectPool " + m_name +
                             ": trying to release an object that has already been released to the pool");
          return false;
        }
      }
    }
    if (m_onRelease) m_onRelease(item);
    if (static_cast<int>(m_idle.size()) < m_maxSize) {
      m_idle.push_back({item, TokenOf(item)});
    } else {
      --m_countAll;
      if (m_onDestroy) m_onDestroy(item);
    }
    return true;
  }

  /// Discards every idle item.
  void Clear() {
    std::vector<Idle> idle;
    idle.swap(m_idle);
    for (Idle& i : idle) {
      --m_countAll;
      if (Alive(i) && m_onDestroy) m_onDestroy(i.item);
    }
  }

  /// Items made by this pool and not discarded.
  int CountAll() const { return m_countAll; }
  /// Items waiting to be taken.
  int CountInactive() const { return static_cast<int>(m_idle.size()); }
  /// Items taken and not given back.
  int CountActive() const { return m_countAll - CountInactive(); }
  int maxSize() const { return m_maxSize; }
  /// Room reserved for idle items.
  size_t capacity() const { return m_idle.capacity(); }
  /// True when the item is idle in this pool.
  bool Contains(const X* item) const {
    for (const Idle& idle : m_idle)
      if (idle.item == item) return true;
    return false;
  }

 private:
  struct Idle {
    X* item;
    std::weak_ptr<engine::LifeToken> token;
  };
  static std::weak_ptr<engine::LifeToken> TokenOf(X* item) {
    if constexpr (std::is_base_of_v<engine::Component, X>) return item->lifeToken();
    else return {};
  }
  static bool Alive(const Idle& idle) {
    if constexpr (std::is_base_of_v<engine::Component, X>) {
      auto t = idle.token.lock();
      return t && t->alive;
    } else {
      return true;
    }
  }

  CreateFn m_create;
  ItemFn m_onGet, m_onRelease, m_onDestroy;
  bool m_collectionCheck = true;
  int m_maxSize = kDefaultMaxSize;
  int m_countAll = 0;
  std::vector<Idle> m_idle;
  std::string m_name = "pool";
};

}  // namespace game
