#pragma once
// Key_Item: the older kind of key, a level entry of its own. Any board sweeping into it sends it flying to the
// first lock the level built; it is released when it gets there.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routines.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class Collider2D;
}

namespace game {

class Key_Item : public engine::Component, public PooledItem<Key_Item> {
 public:
  /// Drawing order of the key (always 100).
  int sortingOrder = 100;
  /// The flight has started: the key reacts to nothing more.
  bool checkRunning = false;

  void StartCreate() override;
  void ResetAfterRelease() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  /// Starts the flight to the first lock of the level (nothing when it has none).
  void FindLock();
  std::string TypeName() const override { return "Key_Item"; }

 private:
  void Arrived();
  engine::RoutineHandle m_flight = 0;
};

}  // namespace game
