#pragma once
// Slot_Item: a hole in the backdrop; a tap on it selects, deselects or receives the selected nail.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/level_format/slot.h"
#include "game/puzzle/pools/t_interface.h"
#include "game/puzzle/undo_subscription.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Nail_Item;
class Ad_Item;
class KeyNew_Item;

class Slot_Item : public engine::Component, public TInterface<Slot_Item> {
 public:
  /// The record the hole was placed from.
  Slot slotinfomation;
  /// Raised when a nail is selected.
  static engine::Event<>& EventActiveNail();
  /// Raised when a nail is deselected or has been moved.
  static engine::Event<>& EventDisActiveNail();
  /// Raised after every completed move.
  static engine::Event<>& EventDisActiveNailOther();

  bool hasNail = false;
  bool hasLock = false;
  bool hasLockAds = false;
  /// Set while the hole is still ad-locked.
  Ad_Item* Aditem = nullptr;
  /// The nail in the hole.
  Nail_Item* nail_item = nullptr;
  /// The hole's look (the current hole sprite).
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// Undo snapshot.
  bool savepre_hasNail = false;
  Ad_Item* savepre_AdItem = nullptr;
  Nail_Item* savepre_NailItem = nullptr;
  /// The key placed with this hole's lock.
  KeyNew_Item* keyNew_Item = nullptr;

  /// A tap on this hole.
  void ActiveWhenDown();
  /// Whether this hole could receive a nail now.
  bool CheckRunNotLock();
  /// Puts `nail` into this hole: the hole becomes its parent and its current hole, the old one its previous.
  void SetUpNail(Nail_Item* nail);
  /// Empties the hole.
  void ResetNail();
  /// Tries to drive the selected nail into this hole.
  void Checkboardinslot();
  /// Layer re-sort support before a move.
  void Checktheokieumoi();
  /// Unlocks an ad-locked hole once paid for.
  void BoosterAd();

  /// Joins the undo event once per cycle and snapshots the hole.
  void RegisterEventBack();
  /// Leaves the undo event and the undo list.
  void UnRegisterEventBack();
  /// Leaves the undo event only.
  void UnRegisterEventBack2();
  /// Undo snapshot: whether it holds a nail, which one, and its ad lock.
  void SaveInformation();
  /// Undo: nail, hasNail and ad lock back to the snapshot.
  void ActiveFeatureback();

  /// Pool plumbing (see TInterface).
  void SetPool(ObjectPool<Slot_Item>* pool) override { _pool = pool; }
  /// Gives the hole back to its pool.
  void ResetPool() override;
  Slot_Item* IGetComponentWexo() override { return this; }
  /// Back in the pool: nail, ad lock, locks and its key dropped; undo left.
  void ResetAfterRelease() override;
  /// Taken from the pool: takes the current hole skin.
  void StartCreate() override;

  /// Finds the hole sprite on the template.
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Slot_Item"; }

 private:
  ObjectPool<Slot_Item>* _pool = nullptr;
  UndoSubscription m_back;
  /// The ad-locked hole the open booster popup would unlock.
  static inline Slot_Item* s_boosterHole = nullptr;
};

}  // namespace game
