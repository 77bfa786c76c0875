#pragma once
// PooledItem: the three pool operations that are the same for every item; the item class adds its two hooks.
//
//   class Slot_Item : public engine::Component, public game::PooledItem<Slot_Item> { ... StartCreate() ... };

#include <string>

#include "engine/core/log.h"
#include "game/puzzle/pools/t_interface.h"

namespace game {

template <class X>
class PooledItem : public TInterface<X> {
 public:
  void SetPool(ObjectPool<X>* pool) override { _pool = pool; }
  void ResetPool() override {
    if (!_pool) {
      engine::Log::Error("PooledItem: item has no pool to go back to");
      return;
    }
    _pool->Release(static_cast<X*>(this));
  }
  X* IGetComponentWexo() override { return static_cast<X*>(this); }
  void ResetAfterRelease() override {}
  void StartCreate() override {}

  /// The pool this item belongs to (null until a spawner made it).
  ObjectPool<X>* _pool = nullptr;
};

}  // namespace game
