#pragma once
// Board_Item: a wooden board that hangs on the hinge joints of its board holes, falls when the last pin goes and
// counts itself gone in the fall-out zone. Shape subclasses decide where its wood is (Define_intersection).
//
// Template layout the board reads in Awake (fields already set by a template are kept): a Rigidbody2D and a
// PolygonCollider2D (tag "Board") on the board's object; a child "spritemain" with the SpriteRenderer; a child
// "anchors" whose children, in order, are the anchor points; shape classes may name extra child transforms
// ("cicle2", "Cicle4", "Cicle5").

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/routine/routines.h"
#include "game/level_format/board.h"
#include "game/puzzle/pools/t_interface.h"
#include "game/puzzle/undo_subscription.h"

namespace engine {
class Rigidbody2D;
class PolygonCollider2D;
class HingeJoint2D;
class SpriteRenderer;
class Material;
}  // namespace engine

namespace game {

class Nail_Item;
class Slot_board_Item;
class Slot_Item;

class Board_Item : public engine::Component, public TInterface<Board_Item> {
 public:
  /// Stretch factors applied at placement to the outline and anchors of a sliced board (0 when not stretched).
  float x = 0, y = 0;
  /// Nails that stood over the board at load; a nail leaves when it moves away.
  std::vector<Nail_Item*> listnail;
  /// The board's current material (the template's, or a thunder material while dissolving).
  std::shared_ptr<engine::Material> materialBoard;
  /// Anchor points of the template; the shape tests read their world positions.
  std::vector<engine::Transform*> positionAnchor;
  /// Every hole cut into this board.
  std::vector<Slot_board_Item*> listslot;
  /// Main sprite (child object); carries the board's scale itself when the board is sliced.
  engine::SpriteRenderer* spritemain = nullptr;
  /// The board's body.
  engine::Rigidbody2D* rb = nullptr;
  /// Counted as gone.
  bool checkDestroy = false;
  /// The record the board was placed from.
  Board boardinfomation;
  /// Not used by the game logic.
  engine::Vector3 rotationPre;
  /// Undo snapshot: world position, rotation, count state; check2 marks a board registered in this cycle.
  engine::Vector3 savepre_Position;
  engine::Quaternion savepre_Rotation;
  bool savepre_checkDestroy = false;
  bool check2 = false;

  /// Raised with every enabled board by the hammer booster.
  static engine::Event<>& EventShake();

  /// Shape test: is the world point solid wood of this board?
  virtual bool Define_intersection(engine::Vector3 positionM);
  /// Turns the board about P (another pin) so that H points at the backdrop hole S.
  virtual void AutoRotate(Slot_board_Item* slotboardItem, Slot_board_Item* findanySlotBoardIteminboard, Slot_Item* slotItem);

  /// Adds a hole cut into this board; its mask cuts only this board's wood.
  void AddSlotforBoard(Slot_board_Item* slot_board);
  /// Adds a hinge joint at a board-local anchor, connected to the world, collision between the bodies on.
  engine::HingeJoint2D* AddHingeJoint(engine::Vector2 localAnchor, bool enabled);
  /// Makes the board a dynamic body: it swings on its pins and falls.
  void SetupRb();
  /// Makes the board kinematic and still.
  void NotRb();
  /// Freezes the board (NotRb).
  void PauseBoard();
  /// Lets a frozen board move again.
  void ResumeBoard();
  /// The board hangs: at least one of its board holes has an enabled joint.
  bool CheckHigle() const;
  /// Same as CheckHigle.
  bool checkActive() const { return CheckHigle(); }
  /// No board hole at all, or one of them has its joint disabled.
  bool CheckHinglejointinslot() const;
  /// Fall-out zone: counts the board once and runs the win test.
  void WhenTriggerandBoardCheck();
  /// Hides the board and counts it gone, without the win test.
  void SubDestroy();
  /// Hides the nails that stood over the board and lets go of everything they pin.
  void DestroyNails();
  /// Lightning strike number m: the board dissolves over 2 s, then is hidden and counted gone and its nails' layers are recomputed.
  void ThunderDestroy(int m);
  /// The hammer booster's shake: the sprite rocks for a second and comes back to rest.
  void Shake();

  // Undo.
  /// Joins the undo event once per cycle and snapshots the board.
  void RegisterEventBack();
  /// Leaves the undo event and the undo list.
  void UnRegisterEventBack();
  /// Leaves the undo event only (the board may register again).
  void UnRegisterEventBack2();
  /// Undo snapshot: its board holes' joints, position, rotation and gone flag.
  void SaveInformation();
  /// Undo: joints, position and rotation back, the board still; a board counted gone since is counted back.
  void ActiveFeatureback();
  /// Hook of the board undo event; nothing raises that event, so it does nothing.
  void RegisDestroyAfterBack();

  // Pool.
  /// Pool plumbing (see TInterface).
  void SetPool(ObjectPool<Board_Item>* pool) override { _pool = pool; }
  /// Gives the board back to its pool.
  void ResetPool() override;
  Board_Item* IGetComponentWexo() override { return this; }
  /// Back in the pool: a sliced board's stretched outline and anchors are shrunk back.
  void ResetAfterRelease() override;
  /// Taken from the pool: joints and board holes gone, lists empty, kinematic and still, no undo, no dissolve.
  void StartCreate() override;

  /// World position of anchor i (the board's position when the template lacks it).
  engine::Vector3 Anchor(int i) const;
  /// The template has at least `count` anchors.
  bool HasAnchors(int count) const { return static_cast<int>(positionAnchor.size()) >= count; }
  /// World positions of every anchor.
  std::vector<engine::Vector3> AnchorPositions() const;
  /// The board's outline collider (its wood for physics).
  engine::PolygonCollider2D* outline() const { return m_outline; }
  /// Joints added to this board (enabled or not).
  const std::vector<engine::HingeJoint2D*>& joints() const { return m_joints; }
  /// Lightning dissolve in progress.
  bool dissolving() const { return m_dissolving; }

  /// Reads body, outline, sprite, anchors and material from the template.
  void Awake() override;
  /// Joins the hammer shake event.
  void OnEnable() override;
  /// Leaves the hammer shake event.
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Board_Item"; }

 protected:
  /// A child transform of the template by name (searched in the whole subtree), or null.
  engine::Transform* FindExtraTransform(const std::string& name) const;
  /// A square of side 0.075 at the point touches a "Board" collider of this board's own object.
  bool OverlapsOwnCollider(engine::Vector3 positionM) const;

 private:
  engine::Routine ThunderRoutine(int m);
  void DestroyJoints();

  ObjectPool<Board_Item>* _pool = nullptr;
  engine::PolygonCollider2D* m_outline = nullptr;
  std::vector<engine::HingeJoint2D*> m_joints;
  UndoSubscription m_back;
  UndoSubscription m_backBoard{&BackFeature::EventBackFeatureBoard};
  engine::EventHandle m_shakeHandle = 0;
  engine::RoutineHandle m_thunder = 0;
  bool m_dissolving = false;
};

}  // namespace game
