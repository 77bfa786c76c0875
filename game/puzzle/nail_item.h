#pragma once
// Nail_Item: a screw standing in a backdrop hole; it pins every board it passes through by the joints of their
// board holes, plays the lift and drop animations, and re-pins boards when it is driven into another hole.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routine/routines.h"
#include "game/level_format/nail.h"
#include "game/puzzle/pools/t_interface.h"
#include "game/puzzle/undo_subscription.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Board_Item;
class Slot_Item;
class Slot_board_Item;

class Nail_Item : public engine::Component, public TInterface<Nail_Item> {
 public:
  /// Outline of the screw head; hidden when taken from the pool.
  engine::SpriteRenderer* Outline = nullptr;
  /// The screw head (a child object): what the lift and drop animations move.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// The screw's foot, coloured by the screw skin.
  engine::SpriteRenderer* spriteCrewFoot = nullptr;
  /// The record the nail was placed from.
  Nail nail;
  /// The hole it stands in, and the one it stood in before its last move.
  Slot_Item* slot_item = nullptr;
  Slot_Item* preslot_item = nullptr;
  /// The nail's own collider.
  engine::CircleCollider2D* ColiderNail = nullptr;
  /// Board holes it passes through; each has the joint that pins that board.
  std::vector<Slot_board_Item*> listSlotBoardItem;
  /// The board held still while the nail is being moved.
  Board_Item* boardItemBeforeandAfter = nullptr;
  /// Current and previous layer key.
  std::string keyLayer, keyLayerPre;
  /// Undo snapshot.
  engine::Vector3 savepre_Postion;
  engine::Transform* savepre_Parent = nullptr;
  Slot_Item* savepre_slotItem = nullptr;
  Slot_Item* savepre_preslotItem = nullptr;
  std::vector<Slot_board_Item*> savepre_ListHingeJoin;
  /// The running lift or drop animation.
  engine::RoutineHandle _EffectNailCoroutine = 0;
  /// Head scale when taken from the pool.
  engine::Vector3 startScale{1, 1, 1};
  /// 1 once the nail has been pulled out by the booster.
  int checkdestroy = 0;
  /// 1 after any nail was pulled out since the stage started or the last tap on a hole.
  static inline int checkchungdestroy = 0;
  /// Scratch list of the board layers of its new pins.
  std::vector<int> layerboard;
  /// Set when the nail touches a board (layer re-sort).
  bool checkInteractBoard = false;

  /// Adds a board hole this nail now passes through (its joint pins that board here).
  void AddListSlot(Slot_board_Item* slot_Board_Item);
  /// Shows the open look (see-through mask) of every board hole the nail passes through, as while lifted.
  void ActiveMask();
  /// Hides those masks again: the nail fills its board holes.
  void DisActiveMask();
  /// Lets go of every board it pins (joints off, board holes open) and leaves its backdrop hole empty.
  void ActiveMaskandjoin2d();
  /// Unpins every board it pinned and forgets those board holes; a board left on no pin is noted as falling.
  void ResetDisactiveListHingeJoint();
  /// The pull-a-nail booster: registered for undo, its boards unpinned, then hidden on layer 6 with its collider off.
  void Furture_Destroy();
  /// Pins the boards whose board holes lie under the nail just driven into `slotItem` and sets its layer; a failure reloads the stage.
  void checkover(Slot_Item* slotItem, Nail_Item* nailtargetbefore, const std::vector<engine::Collider2D*>& colliders);
  /// Same as checkover.
  void CheckOverlapBoxBoard(Slot_Item* slotItem, Nail_Item* nailtargetbefore,
                            const std::vector<engine::Collider2D*>& colliders) {
    checkover(slotItem, nailtargetbefore, colliders);
  }
  /// A board hole of `board` with an enabled joint (another pin of that board), or null.
  Slot_board_Item* CheckHingleInBoard(Board_Item* board) const;
  /// Holds the first board it pins still (kinematic) while the nail is being moved.
  void KinematicBoardParent();
  /// Lets the board held by KinematicBoardParent move again.
  void testKinematicBoardParent();
  /// Lifts the nail: the head rises, shrinks and turns, with a sound and a haptic tap.
  void ActiveNailEffect();
  /// Drops the head back into place; k 1 (deselected where it stands) also nudges falling boards nearby, any other k takes the nail off its boards' nail lists.
  void ResetImageNail(int k);
  /// ResetImageNail(0) with the driven-in burst at the nail.
  void ResetImageNailWithParticle();
  /// Pushes every unpinned, moving board within 2 units of the nail a little further along its motion.
  void ForceBoard();
  /// Re-sort mode: joins the re-sort event and forgets earlier board touches.
  void RegisterNailTypeLayer();
  /// Leaves the re-sort event.
  void UnRegisterNailTypeLayer();
  /// On the re-sort event: a nail that touched no board gives its layer back (layer 6, all-"X" key) unless it pins nothing (layer 31); then leaves the event.
  void NailTypeLayer_Fuc();

  // Undo.
  /// Registers the nail and every board it pins for undo (a pulled-out nail that was the last one selected only clears its hole's snapshot).
  void RegisterEventBackFeature();
  /// Joins the undo event once per cycle and snapshots its place.
  void RegisterEventBack();
  /// Leaves the undo event and the undo list.
  void UnRegisterEventBack();
  /// Leaves the undo event only.
  void UnRegisterEventBack2();
  /// Undo snapshot: position, parent, current and previous hole, board holes.
  void SaveInformation();
  /// Undo: back to the snapshot, shown and selected again unless it had been pulled out; its layer is recomputed 0.25 s later.
  void ActiveFeatureback();

  /// Head and foot shown or hidden.
  void HideNail();
  /// Shows head and foot again.
  void ShowNail();
  /// The head is drawn.
  bool headVisible() const;
  /// Head sprite's drawing order (50 at rest, 51 lifted).
  int headOrder() const;
  /// The nail is lifted (selected).
  bool lifted() const { return m_lifted; }

  /// Pool plumbing (see TInterface).
  void SetPool(ObjectPool<Nail_Item>* pool) override { _pool = pool; }
  /// Gives the nail back to its pool.
  void ResetPool() override;
  Nail_Item* IGetComponentWexo() override { return this; }
  /// Back in the pool: board holes, layer keys, links to holes and undo dropped; head at rest.
  void ResetAfterRelease() override;
  /// Taken from the pool: shown, dressed in the current screw skin, collider on, at rest.
  void StartCreate() override;

  /// Finds head, outline, foot and collider on the template.
  void Awake() override;
  /// Leaves the layer re-sort (a nail out of play is not re-sorted).
  void OnDisable() override;
  /// Leaves the layer re-sort and the undo, which outlive the nail.
  void OnDestroy() override;
  /// Notes a touch of a board (the re-sort keeps the layer of nails that touched one).
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  std::string TypeName() const override { return "Nail_Item"; }

 private:
  engine::Routine LiftRoutine();
  engine::Routine DropRoutine();
  void StopEffect();
  void Checkover(Slot_Item* slotItem, Nail_Item* nailtargetbefore, const std::vector<engine::Collider2D*>& colliders);

  ObjectPool<Nail_Item>* _pool = nullptr;
  UndoSubscription m_back;
  engine::EventHandle m_typeHandle = 0;
  bool m_lifted = false;
};

}  // namespace game
