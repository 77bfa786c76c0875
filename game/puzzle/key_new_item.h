#pragma once
// KeyNew_Item: the key placed with a lock, tinted like it. Half a second after it is placed it is armed; a board
// that is not pinned at every one of its holes sweeping into it sends it flying to its lock, which then opens.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routines.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Slot_Item;

class KeyNew_Item : public engine::Component, public PooledItem<KeyNew_Item> {
 public:
  static constexpr float kArmSeconds = 0.5f;

  /// The key picture; tinted with the lock's colour.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Color color = engine::Color::White();
  /// The locked hole this key opens.
  Slot_Item* slotItemLock = nullptr;
  /// The flight has started: the key reacts to nothing more.
  bool checkRunning = false;
  /// Armed (set kArmSeconds after the key was placed).
  bool checkactive = false;

  void StartCreate() override;
  void ResetAfterRelease() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  /// Starts the flight to the lock of `slotItemLock` (nothing when the level has no lock).
  void FindLock();
  /// Hides the key once it has reached its lock.
  void ResetKey();
  std::string TypeName() const override { return "KeyNew_Item"; }

 private:
  engine::RoutineHandle m_arming = 0;
  engine::RoutineHandle m_flight = 0;
};

}  // namespace game
