#pragma once
// Slot_board_Item: a hole cut into a board; its hinge joint pins the board while a nail is in it, and its mask
// shows the backdrop through the board while it is open.

#include <string>

#include "engine/core/component.h"
#include "game/puzzle/pools/t_interface.h"

namespace engine {
class HingeJoint2D;
class SpriteMask;
class SpriteRenderer;
class CircleCollider2D;
}  // namespace engine

namespace game {

class Board_Item;

class Slot_board_Item : public engine::Component, public TInterface<Slot_board_Item> {
 public:
  /// See-through mask; its object is what is shown or hidden.
  engine::SpriteMask* mask = nullptr;
  /// The joint on the parent board anchored at this hole; enabled while a nail pins the board here.
  engine::HingeJoint2D* hingeJointInSlot = nullptr;
  /// Rim of the hole, drawn at the board's layer + 6.
  engine::SpriteRenderer* spriteBorder = nullptr;
  /// Undo snapshot of the joint state.
  bool savepre_hingeJointInSlot = false;
  bool savepre_hingeJointInSlot2 = false;
  bool check = false;
  /// The board this hole belongs to.
  Board_Item* boardItemParent = nullptr;

  /// False opens the hole (mask shown); then the joint is enabled or disabled as b.
  void SetHingeJointInSlotBool(bool b);
  /// A nail fills the hole: mask hidden.
  void SetMaskInSlotBool();
  /// Shows the mask (an open hole).
  void ShowMask();
  bool maskShown() const;
  /// Radius of the hole's circle collider as stored (unscaled); 0 without one.
  engine::CircleCollider2D* circle() const { return m_circle; }

  void SaveInformation();
  void ActiveSaveInformation();

  void SetPool(ObjectPool<Slot_board_Item>* pool) override { _pool = pool; }
  void ResetPool() override;
  Slot_board_Item* IGetComponentWexo() override { return this; }
  void ResetAfterRelease() override;
  void StartCreate() override;

  void Awake() override;
  std::string TypeName() const override { return "Slot_board_Item"; }

 private:
  ObjectPool<Slot_board_Item>* _pool = nullptr;
  engine::CircleCollider2D* m_circle = nullptr;
};

}  // namespace game
