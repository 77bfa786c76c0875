#pragma once
// Nail_Item: a screw standing in a backdrop hole; it pins every board it passes through by the joints of their
// board holes, plays the lift and drop animations, and re-pins boards when it is driven into another hole.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routine/routines.h"
#include "game/level/nail.h"
#include "game/level/t_interface.h"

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

  void AddListSlot(Slot_board_Item* slot_Board_Item);
  void ActiveMask();
  void DisActiveMask();
  void ActiveMaskandjoin2d();
  void ResetDisactiveListHingeJoint();
  void Furture_Destroy();
  void checkover(Slot_Item* slotItem, Nail_Item* nailtargetbefore, const std::vector<engine::Collider2D*>& colliders);
  void CheckOverlapBoxBoard(Slot_Item* slotItem, Nail_Item* nailtargetbefore,
                            const std::vector<engine::Collider2D*>& colliders) {
    checkover(slotItem, nailtargetbefore, colliders);
  }
  Slot_board_Item* CheckHingleInBoard(Board_Item* board) const;
  void KinematicBoardParent();
  void testKinematicBoardParent();
  void ActiveNailEffect();
  void ResetImageNail(int k);
  void ResetImageNailWithParticle();
  void ForceBoard();
  void RegisterNailTypeLayer();
  void UnRegisterNailTypeLayer();
  void NailTypeLayer_Fuc();

  // Undo.
  void RegisterEventBackFeature();
  void RegisterEventBack();
  void UnRegisterEventBack();
  void UnRegisterEventBack2();
  void SaveInformation();
  void ActiveFeatureback();

  /// Head and foot shown or hidden.
  void HideNail();
  void ShowNail();
  bool headVisible() const;
  /// Head sprite's drawing order (50 at rest, 51 lifted).
  int headOrder() const;
  bool lifted() const { return m_lifted; }

  void SetPool(ObjectPool<Nail_Item>* pool) override { _pool = pool; }
  void ResetPool() override;
  Nail_Item* IGetComponentWexo() override { return this; }
  void ResetAfterRelease() override;
  void StartCreate() override;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  std::string TypeName() const override { return "Nail_Item"; }

 private:
  engine::Routine LiftRoutine();
  engine::Routine DropRoutine();
  void StopEffect();
  void Checkover(Slot_Item* slotItem, Nail_Item* nailtargetbefore, const std::vector<engine::Collider2D*>& colliders);

  ObjectPool<Nail_Item>* _pool = nullptr;
  engine::EventHandle m_backHandle = 0;
  engine::EventHandle m_typeHandle = 0;
  bool m_lifted = false;
};

}  // namespace game
