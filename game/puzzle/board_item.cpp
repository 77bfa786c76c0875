/*
 * Carries a board through hanging, falling or dissolving, undo and reuse by the pool. Awake
 * gathers the template's parts; holes and hinge joints come later through AddSlotforBoard and
 * AddHingeJoint. The checkDestroy flag is shared by the fall-out zone, SubDestroy and the thunder
 * routine, and keeps NumberBoardDestroy from counting a board twice. RegisterEventBack must run
 * before a move changes the board, since ActiveFeatureback restores the state saved there.
 * StartCreate clears what the last use left behind, and ResetAfterRelease takes back the stretch.
 */
#include "game/puzzle/board_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_builder_base.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/light_controller.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/physics_layers.h"
#include "game/frontend/sound_manager.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

// One event for all boards, created on the first call, so it exists however early a board
// subscribes.
engine::Event<>& Board_Item::EventShake() {
  static engine::Event<> e;
  return e;
}

void Board_Item::Awake() {
  engine::GameObject* g = gameObject();
  if (!rb) rb = g->GetComponent<engine::Rigidbody2D>();
  m_outline = g->GetComponent<engine::PolygonCollider2D>();
  if (!spritemain) {
    if (engine::Transform* t = transform()->Find("spritemain")) spritemain = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!spritemain) spritemain = g->GetComponentInChildren<engine::SpriteRenderer>(true);
  }
  if (!shadow)
    if (engine::Transform* t = transform()->Find("shadow")) shadow = t->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (positionAnchor.empty())
    if (engine::Transform* a = transform()->Find("anchors"))
      for (engine::Transform* c : a->children()) positionAnchor.push_back(c);
  if (spritemain && !materialBoard) materialBoard = spritemain->material;
}

void Board_Item::OnEnable() {
  m_shakeHandle = EventShake().Subscribe([this] { Shake(); });
}

void Board_Item::OnDisable() {
  EventShake().Unsubscribe(m_shakeHandle);
  m_shakeHandle = 0;
}

// The undo keeps this board in its lists and events; a freed board must not be restored by it.
void Board_Item::OnDestroy() { UnRegisterEventBack(); }

// The base shape counts every point as wood; subclasses narrow this down.
bool Board_Item::Define_intersection(Vector3 /*positionM*/) { return true; }

// A bad index or an empty entry falls back to the board's own position, so a caller gets a usable
// point in every case.
Vector3 Board_Item::Anchor(int i) const {
  if (i < 0 || i >= static_cast<int>(positionAnchor.size()) || !positionAnchor[static_cast<size_t>(i)])
    return transform()->position();
  return positionAnchor[static_cast<size_t>(i)]->position();
}

std::vector<Vector3> Board_Item::AnchorPositions() const {
  std::vector<Vector3> out;
  out.reserve(positionAnchor.size());
  for (engine::Transform* t : positionAnchor) out.push_back(t ? t->position() : transform()->position());
  return out;
}

// Depth-first search with its own stack. Children are pushed in reverse so that the first child is
// visited first, which makes the earliest match in hierarchy order win. The board itself is never
// returned, even if its name matches.
engine::Transform* Board_Item::FindExtraTransform(const std::string& name) const {
  std::vector<engine::Transform*> stack{transform()};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    if (t != transform() && t->gameObject()->name() == name) return t;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

bool Board_Item::OverlapsOwnCollider(Vector3 positionM) const {
  engine::Collider2D* buffer[20];
  int n = engine::Physics2D::OverlapBoxNonAlloc(positionM, {0.075f, 0.075f}, 0, buffer);
  // The box also catches neighbouring boards and other colliders, so a hit counts only if it sits
  // on this very object and carries the tag.
  for (int i = 0; i < n; ++i)
    if (buffer[i]->gameObject() == gameObject() && buffer[i]->gameObject()->CompareTag("Board")) return true;
  return false;
}

void Board_Item::AddSlotforBoard(Slot_board_Item* slot_board) {
  // The mask's range spans just this board's sorting order: with order 7 it runs from 6 to 7.
  // Without a main sprite the order is derived from the layer in the board's record.
  int order = spritemain ? spritemain->sortingOrder : boardinfomation.layer + PhysicsLayers::kBoardSortOffset;
  if (slot_board->mask) {
    slot_board->mask->isCustomRangeActive = true;
    slot_board->mask->frontSortingOrder = order;
    slot_board->mask->backSortingOrder = order - 1;
  }
  listslot.push_back(slot_board);
}

engine::HingeJoint2D* Board_Item::AddHingeJoint(Vector2 localAnchor, bool enabled) {
  auto* joint = gameObject()->AddComponent<engine::HingeJoint2D>();
  joint->SetConnectedBody(nullptr);
  joint->SetEnableCollision(true);
  joint->SetAnchor(localAnchor);
  joint->SetEnabled(enabled);
  // The list is what DestroyJoints works from, so a joint added any other way would survive into
  // the board's next use.
  m_joints.push_back(joint);
  return joint;
}

void Board_Item::DestroyJoints() {
  for (engine::HingeJoint2D* j : m_joints) {
    // Disabled first, so the joint stops holding the board at once, whenever the destruction
    // itself takes effect.
    j->SetEnabled(false);
    engine::GameObject::Destroy(j);
  }
  m_joints.clear();
}

void Board_Item::SetupRb() {
  if (rb) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void Board_Item::NotRb() {
  if (!rb) return;
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  // A kinematic body keeps moving at the velocity it has, so both velocities must be zeroed to
  // make it stand still.
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
}

void Board_Item::PauseBoard() { NotRb(); }

void Board_Item::ResumeBoard() {
  if (rb) rb->SetIsKinematic(false);
}

bool Board_Item::CheckHigle() const {
  for (Slot_board_Item* s : listslot)
    if (s->hingeJointInSlot && s->hingeJointInSlot->enabled()) return true;
  return false;
}

// Not the opposite of CheckHigle: with one enabled and one disabled joint both return true. With
// no holes this returns true and CheckHigle false.
bool Board_Item::CheckHinglejointinslot() const {
  if (listslot.empty()) return true;
  for (Slot_board_Item* s : listslot)
    if (!s->hingeJointInSlot || !s->hingeJointInSlot->enabled()) return true;
  return false;
}

void Board_Item::WhenTriggerandBoardCheck() {
  // A board can touch the zone more than once, or arrive after it was already counted; only the
  // first time may raise the counter.
  if (checkDestroy) return;
  checkDestroy = true;
  LevelController* lc = LevelController::get_Instance();
  if (!lc) return;
  lc->NumberBoardDestroy += 1;
  lc->CheckAfterKillBoard();
}

void Board_Item::SubDestroy() {
  gameObject()->SetActive(false);
  if (!checkDestroy) {
    checkDestroy = true;
    if (LevelController* lc = LevelController::get_Instance()) lc->NumberBoardDestroy += 1;
  }
}

void Board_Item::DestroyNails() {
  for (Nail_Item* n : listnail) {
    if (!n) continue;
    n->HideNail();
    n->ActiveMaskandjoin2d();
    // A hidden screw must not stay behind as an invisible peg the other boards catch on.
    if (n->ColiderNail) n->ColiderNail->SetEnabled(false);
  }
}

void Board_Item::ThunderDestroy(int m) {
  if (m_dissolving) return;
  std::shared_ptr<engine::Material> thunder;
  if (ControllerWexo* cw = ControllerWexo::get_Instance()) thunder = cw->GetMaterinalThunder();
  if (thunder) {
    // The wood texture is read from the current material before materialBoard is replaced two
    // lines further down; the other way round it would be lost.
    if (materialBoard) thunder->SetTexture("_SubTexture", materialBoard->GetTexture("_MainSubText"));
    thunder->SetFloat("_DissoleAmount", 1);
    materialBoard = thunder;
    if (spritemain) spritemain->material = thunder;
  }
  if (LightController* light = LightController::get_Instance()) light->CallThunder(transform()->position(), m);
  SoundManager::Instance().PlaySound(AudioClipType::SFX_LIGHTNING_STRIKE);
  m_dissolving = true;
  m_thunder = engine::Routines::Start(this, ThunderRoutine(m));
}

engine::Routine Board_Item::ThunderRoutine(int m) {
  double start = engine::Time::time();
  while (true) {
    float t = static_cast<float>(engine::Time::time() - start);
    if (t >= 2.0f) break;
    // The amount falls from 1 to 0 over two seconds: at t = 0.5 it is 1 - 0.25 = 0.75.
    const float amount = 1 - engine::mathf::Clamp(t * 0.5f, 0, 1);
    if (materialBoard) materialBoard->SetFloat("_DissoleAmount", amount);
    // The shadow goes with the wood that casts it.
    if (shadow) shadow->color.a = amount;
    co_await engine::NextFrame{};
  }
  m_dissolving = false;
  // Hiding the board stops this routine at its next wait; the rest below still runs to the end first.
  SubDestroy();
  checkDestroy = true;
  // The saved flag is set as well, so an undo finds no change in the gone state and leaves
  // NumberBoardDestroy alone.
  savepre_checkDestroy = true;
  if (LevelBuilderBase* db = LevelBuilderBase::get_Instance())
    for (Nail_Item* n : listnail)
      if (n) db->CreatePhysic2dforboard_layersub_3(n);
  if (LightController* light = LightController::get_Instance()) light->DisActiveThunder(m);
  // A struck board counts toward the win like a fallen one: it may have been the last.
  if (LevelController* lc = LevelController::get_Instance()) lc->CheckAfterKillBoard();
}

void Board_Item::Shake() {
  if (!spritemain) return;
  engine::Transform* t = spritemain->transform();
  // A shake already running first comes back to rest, so shakes never drift the sprite.
  engine::Tweens::Kill(t, true);
  engine::ShakeSettings shake;
  shake.duration = 1.0f;
  shake.strength = {0, 0, 2};
  shake.vibrato = 8;
  shake.randomness = 90;
  shake.fadeOut = true;
  engine::Tweens::ShakeRotation(t, shake);
}

// Takes the angle between the lines from P to S and from P to H, and turns the board by it about
// P. With P at (0,0), H at (1,0) and S at (0,1), a is (0,-1) and b is (-1,0): the dot product 0
// gives 90 degrees and axisZ is 1, so H turns counterclockwise onto S.
void Board_Item::AutoRotate(Slot_board_Item* slotboardItem, Slot_board_Item* findanySlotBoardIteminboard,
                            Slot_Item* slotItem) {
  if (!slotboardItem || !findanySlotBoardIteminboard || !slotItem) return;
  engine::Transform* P = findanySlotBoardIteminboard->transform();
  engine::Transform* H = slotboardItem->transform();
  engine::Transform* S = slotItem->transform();
  Vector2 a = Vector2(P->position()) - Vector2(S->position());
  Vector2 b = Vector2(P->position()) - Vector2(H->position());
  engine::Transform* boardParent = transform()->parent();
  // The hierarchy is turned over for the rotation: P leaves the board and the board becomes its
  // child, so rotating P swings the whole board about that pin.
  P->SetParent(boardParent, true);
  transform()->SetParent(P, true);
  float len = a.Magnitude() * b.Magnitude();
  float angle = 0;
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. If H or S
  // lies on P the length is zero, there is no direction to turn to, and the angle stays 0.
  if (len >= 1e-15f) angle = std::acos(engine::mathf::Clamp(Vector2::Dot(a, b) / len, -1, 1)) * engine::kRad2Deg;
  float axisZ = b.x * a.y - b.y * a.x;
  // Opposite vectors have no cross product: any axis perpendicular to the plane turns b onto a.
  if (axisZ == 0) axisZ = 1;
  if (angle != 0) P->Rotate(Vector3{0, 0, axisZ}, angle);
  // The board has to leave P before P goes back under the board, or each would be the other's
  // parent.
  transform()->SetParent(boardParent, true);
  P->SetParent(transform(), true);
}

// ---- undo ----

void Board_Item::RegisterEventBack() {
  // A second snapshot in the same cycle would overwrite the state from before the move with one
  // from the middle of it.
  if (check2) return;
  if (!m_back.Join(
          &BackFeature::boardItemBackList, this, [this] { ActiveFeatureback(); }, UndoSubscription::Repeat::kStack))
    return;
  m_backBoard.Subscribe([this] { RegisDestroyAfterBack(); }, UndoSubscription::Repeat::kStack);
  SaveInformation();
}

// Leaves the list as well as the events. UnRegisterEventBack2 keeps the list entry, which suits
// BackFeature::UnsubscribeAll, as that empties the lists itself.
void Board_Item::UnRegisterEventBack() {
  UnRegisterEventBack2();
  m_back.Leave(&BackFeature::boardItemBackList, this);
}

void Board_Item::UnRegisterEventBack2() {
  check2 = false;
  m_back.Unsubscribe();
  m_backBoard.Unsubscribe();
}

void Board_Item::SaveInformation() {
  for (Slot_board_Item* s : listslot) s->SaveInformation();
  // Only a board with holes is marked, so the check2 guard does not hold back a board without any.
  if (!listslot.empty()) check2 = true;
  savepre_Position = transform()->position();
  savepre_Rotation = transform()->rotation();
  savepre_checkDestroy = checkDestroy;
}

void Board_Item::ActiveFeatureback() {
  // The body is kinematic while joints and pose are put back, so physics does not pull at a
  // half-restored board; it becomes dynamic again only once position, velocities and rotation are
  // set.
  if (rb) rb->SetIsKinematic(true);
  for (Slot_board_Item* s : listslot) s->ActiveSaveInformation();
  transform()->SetPosition(savepre_Position);
  if (rb) {
    rb->SetAngularVelocity(0);
    rb->SetVelocity({0, 0});
  }
  transform()->SetRotation(savepre_Rotation);
  if (rb) rb->SetIsKinematic(false);
  // Only a board that went after the snapshot is counted back, for example from 3 to 2. The test
  // needs the current flag, so it comes before the flag is restored.
  if (checkDestroy && !savepre_checkDestroy)
    if (LevelController* lc = LevelController::get_Instance()) lc->NumberBoardDestroy -= 1;
  checkDestroy = savepre_checkDestroy;
  // A snapshot serves one undo; the board must register again before the next move.
  UnRegisterEventBack();
}

// Boards join the board event when they register; nothing raises it, so there is nothing to do here.
void Board_Item::RegisDestroyAfterBack() {}

// ---- pool ----

void Board_Item::ResetPool() {
  if (_pool) _pool->Release(this);
}

void Board_Item::StartCreate() {
  check2 = false;
  DestroyJoints();
  for (Slot_board_Item* s : listslot)
    if (s) s->ResetPool();
  listslot.clear();
  listnail.clear();
  NotRb();
  checkDestroy = false;
  savepre_checkDestroy = false;
  UnRegisterEventBack();
  // A dissolve left from the last use would otherwise go on to hide the reused board and count it
  // gone.
  engine::Routines::Stop(m_thunder);
  // Completing the shake, rather than just stopping it, brings the sprite back to its rest
  // rotation.
  if (spritemain) engine::Tweens::Kill(spritemain->transform(), true);
  if (shadow) shadow->color.a = 1;
  m_dissolving = false;
}

void Board_Item::ResetAfterRelease() {
  if (x != 0 || y != 0) {
    // A factor of 0 means that axis was not stretched and divides by 1: with x = 2 and y = 0 the
    // point (4,3) becomes (2,3).
    float fx = x == 0 ? 1 : x, fy = y == 0 ? 1 : y;
    for (engine::Transform* t : positionAnchor) {
      if (!t) continue;
      Vector3 p = t->localPosition();
      t->SetLocalPosition({p.x / fx, p.y / fy, 0});
    }
    if (m_outline)
      for (int i = 0; i < m_outline->pathCount(); ++i) {
        std::vector<Vector2> pts = m_outline->GetPath(i);
        for (Vector2& p : pts) p = {p.x / fx, p.y / fy};
        m_outline->SetPath(i, std::move(pts));
      }
    // Cleared so that another release does not shrink the same outline and anchors again.
    x = y = 0;
  }
}

}  // namespace game
