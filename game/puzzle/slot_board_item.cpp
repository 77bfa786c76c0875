/*
 * Runs a hole in a board: the hinge joint pins the board there, and the mask makes the open hole
 * see-through. Opening the hole shows the mask and disables the joint, while filling it takes two
 * calls, one for the joint and one to hide the mask. The joint's state is saved before a change
 * and replayed on undo. Pool callbacks reset the snapshot on reuse and drop the links to the old
 * board on release.
 */
#include "game/puzzle/slot_board_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/nail_item.h"

namespace game {

void Slot_board_Item::Awake() {
  m_circle = gameObject()->GetComponent<engine::CircleCollider2D>();
  if (!mask) mask = gameObject()->GetComponentInChildren<engine::SpriteMask>(true);
  if (!spriteBorder) spriteBorder = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

// Cancels the scale inherited from the parents so mask and rim are drawn at worldScale: with an
// inherited 0.5 and a worldScale of 1, the local scale becomes 2. An axis close to zero keeps 1
// rather than dividing by it.
void Slot_board_Item::SetDrawnScale(float worldScale) {
  const engine::Vector3 held = transform()->lossyScale();
  auto even = [&](float axis) { return std::fabs(axis) > 1e-6f ? worldScale / std::fabs(axis) : 1.0f; };
  const engine::Vector3 fix{even(held.x), even(held.y), 1};
  if (mask) mask->transform()->SetLocalScale(fix);
  if (spriteBorder) spriteBorder->transform()->SetLocalScale(fix);
}

void Slot_board_Item::ShowMask() {
  if (!mask) return;
  // The hole cuts only its own board's wood: whatever lies behind (other boards, the backdrop) shows through.
  if (boardItemParent && boardItemParent->spritemain) {
    // For a board at sorting order 12 the range is front 12, back 11. It is copied, not linked, so
    // ShowMask must run again after the board's order changes.
    mask->isCustomRangeActive = true;
    mask->frontSortingOrder = boardItemParent->spritemain->sortingOrder;
    mask->backSortingOrder = boardItemParent->spritemain->sortingOrder - 1;
  } else {
    mask->isCustomRangeActive = false;
  }
  mask->gameObject()->SetActive(true);
}

bool Slot_board_Item::maskShown() const { return mask && mask->gameObject()->activeSelf(); }

void Slot_board_Item::SetHingeJointInSlotBool(bool b) {
  // Passing true leaves the mask as it is; SetMaskInSlotBool hides it.
  if (!b) ShowMask();
  if (hingeJointInSlot) hingeJointInSlot->SetEnabled(b);
}

void Slot_board_Item::SetMaskInSlotBool() {
  if (mask) mask->gameObject()->SetActive(false);
}

void Slot_board_Item::SaveInformation() {
  bool jointOn = hingeJointInSlot && hingeJointInSlot->enabled();
  if (Nail_Item::checkchungdestroy == 1) {
    // A nail was pulled out since the last tap: keep the state from before the pull so undo can pin again.
    if (!check) {
      // The first save after a pull records the live joint state in savepre_hingeJointInSlot2. If
      // it was on, later saves keep reporting true even though the joint is off by then; if it was
      // off, they fall through to the live state.
      savepre_hingeJointInSlot2 = jointOn;
      check = true;
      if (jointOn) {
        savepre_hingeJointInSlot = true;
        return;
      }
    } else if (savepre_hingeJointInSlot2) {
      savepre_hingeJointInSlot = true;
      return;
    }
  }
  savepre_hingeJointInSlot = jointOn;
}

void Slot_board_Item::ActiveSaveInformation() { SetHingeJointInSlotBool(savepre_hingeJointInSlot); }

void Slot_board_Item::ResetPool() {
  if (_pool) _pool->Release(this);
}

void Slot_board_Item::StartCreate() {
  // ResetAfterRelease cleared boardItemParent, so unless it is set again before this call the mask
  // gets no custom range.
  ShowMask();
  check = false;
  savepre_hingeJointInSlot = false;
  savepre_hingeJointInSlot2 = false;
}

void Slot_board_Item::ResetAfterRelease() {
  // Drops the references only; the joint itself is not destroyed here.
  hingeJointInSlot = nullptr;
  boardItemParent = nullptr;
}

}  // namespace game
