#pragma once
// TInterface: the five operations every pooled item class implements.

#include "game/puzzle/pools/object_pool.h"

namespace game {

template <class X>
class TInterface {
 public:
  virtual ~TInterface() = default;
  /// Remembers the pool this item belongs to.
  virtual void SetPool(ObjectPool<X>* pool) = 0;
  /// Gives this item back to its pool.
  virtual void ResetPool() = 0;
  /// The item itself.
  virtual X* IGetComponentWexo() = 0;
  /// Clears what the item must not carry into its next use; called after it went back.
  virtual void ResetAfterRelease() = 0;
  /// Prepares the item for a new use; called when it is taken.
  virtual void StartCreate() = 0;
};

}  // namespace game
