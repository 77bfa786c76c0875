/*
 * Joins a nail to the board holes under it, animates its head when it is lifted or dropped, and
 * takes it back through undo. Checkover fills listSlotBoardItem with the holes it joins, and the
 * mask, joint and undo methods work from that list, so whatever needs the holes must run before
 * the list is cleared. Lifting and dropping share one routine handle, and starting either stops
 * the other. A destroyed nail is only hidden and detached, which lets undo show it again. Pool use
 * runs through StartCreate and ResetAfterRelease, which bring the head, collider and links back to
 * a known state.
 */
#include "game/puzzle/nail_item.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_builder_base.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/nail_layer_controller.h"
#include "game/puzzle/particle_nail_item.h"
#include "game/puzzle/physics_layers.h"
#include "game/puzzle/puzzle_skin.h"
#include "game/puzzle/puzzle_spawners.h"
#include "game/seams/haptics.h"
#include "game/sound/sound_manager.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"

namespace game {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
// The routines turn elapsed time into progress with a factor of 4, which is 1 / 0.25; change both
// together.
constexpr float kEffectSeconds = 0.25f;
const Vector3 kLiftedPosition{0, 0.45f, 0};
const Vector3 kLiftedScale{0.4f, 0.4f, 1};

// Null when the scene has no ControllerWexo. The result points into that object, so it is fetched
// anew for each use and not kept.
NailLayerController* Layers() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  return cw ? &cw->nailLayerController : nullptr;
}
}  // namespace

void Nail_Item::Awake() {
  engine::GameObject* g = gameObject();
  if (!ColiderNail) ColiderNail = g->GetComponent<engine::CircleCollider2D>();
  auto child = [&](const char* name) -> engine::SpriteRenderer* {
    engine::Transform* t = transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  };
  if (!spriteRenderer) spriteRenderer = child("head");
  if (!Outline && spriteRenderer)
    if (engine::Transform* t = spriteRenderer->transform()->Find("outline"))
      Outline = t->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!Outline) Outline = child("outline");
  if (!spriteCrewFoot) spriteCrewFoot = child("foot");
  // The drop and the pool reset bring the head back to this scale.
  if (spriteRenderer) startScale = spriteRenderer->transform()->localScale();
}

// The layer controller and the undo outlive a nail (a scene change frees the nails in play): leave both before
// this nail goes away, so that neither calls into a freed nail.
void Nail_Item::OnDisable() { UnRegisterNailTypeLayer(); }

void Nail_Item::OnDestroy() {
  UnRegisterNailTypeLayer();
  UnRegisterEventBack();
}

void Nail_Item::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Once a board has touched the nail, NailTypeLayer_Fuc leaves its layer alone;
  // RegisterNailTypeLayer clears the flag.
  if (collision.gameObject() && collision.gameObject()->CompareTag("Board")) checkInteractBoard = true;
}

void Nail_Item::AddListSlot(Slot_board_Item* slot_Board_Item) { listSlotBoardItem.push_back(slot_Board_Item); }

void Nail_Item::ActiveMask() {
  for (Slot_board_Item* s : listSlotBoardItem)
    if (s) s->ShowMask();
}

void Nail_Item::DisActiveMask() {
  for (Slot_board_Item* s : listSlotBoardItem)
    if (s) s->SetMaskInSlotBool();
}

// Switches the joints off but keeps listSlotBoardItem, so the nail still knows its holes.
// ResetDisactiveListHingeJoint is the variant that forgets them.
void Nail_Item::ActiveMaskandjoin2d() {
  for (Slot_board_Item* s : listSlotBoardItem)
    if (s) s->SetHingeJointInSlotBool(false);
  if (slot_item) slot_item->ResetNail();
}

void Nail_Item::ResetDisactiveListHingeJoint() {
  LevelBuilderBase* db = LevelBuilderBase::get_Instance();
  for (Slot_board_Item* s : listSlotBoardItem) {
    if (!s || !s->hingeJointInSlot) continue;
    s->SetHingeJointInSlotBool(false);
    Board_Item* board = s->boardItemParent;
    // CheckHigle is asked after the joint went off, so the board is judged without this nail's
    // hold. A board that fails the test goes to the level builder's waiting list.
    if (board && !board->CheckHigle() && db) db->AddBoardAwaitDeath(board);
  }
  listSlotBoardItem.clear();
}

void Nail_Item::Furture_Destroy() {
  gameObject()->SetLayer(PhysicsLayers::kDefaultNail);
  checkchungdestroy = 1;
  // Set before RegisterEventBackFeature, which reads it to decide whether this nail joins the
  // undo.
  checkdestroy = 1;
  RegisterEventBackFeature();
  // Comes after the undo registration, because this call clears the list of holes that
  // SaveInformation copies.
  ResetDisactiveListHingeJoint();
  HideNail();
  if (ColiderNail) ColiderNail->SetEnabled(false);
}

// Returns the first hole of the board whose joint is enabled, or null when nothing holds it.
// Checkover relies on asking this before it enables the new joint; otherwise it could find the
// very hole it is about to join.
Slot_board_Item* Nail_Item::CheckHingleInBoard(Board_Item* board) const {
  if (!board) return nullptr;
  for (Slot_board_Item* s : board->listslot)
    if (s && s->hingeJointInSlot && s->hingeJointInSlot->enabled()) return s;
  return nullptr;
}

void Nail_Item::KinematicBoardParent() {
  // One board at a time is held kinematic. A second call before testKinematicBoardParent would
  // lose track of the first board, which would then stay frozen.
  if (boardItemBeforeandAfter) return;
  if (listSlotBoardItem.empty() || !listSlotBoardItem[0] || !listSlotBoardItem[0]->hingeJointInSlot) return;
  boardItemBeforeandAfter = listSlotBoardItem[0]->boardItemParent;
  if (boardItemBeforeandAfter && boardItemBeforeandAfter->rb) boardItemBeforeandAfter->rb->SetIsKinematic(true);
}

void Nail_Item::testKinematicBoardParent() {
  if (!boardItemBeforeandAfter) return;
  if (boardItemBeforeandAfter->rb) boardItemBeforeandAfter->rb->SetIsKinematic(false);
  boardItemBeforeandAfter = nullptr;
}

void Nail_Item::checkover(Slot_Item* slotItem, Nail_Item* nailtargetbefore,
                          const std::vector<engine::Collider2D*>& colliders) {
  try {
    Checkover(slotItem, nailtargetbefore, colliders);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Nail_Item.checkover: ") + e.what());
    // The exception may come after some joints are already on, so the stage is loaded again
    // instead of going on half joined.
    if (LevelController* lc = LevelController::get_Instance()) lc->LoadLevel();
  }
}

// Tests each collider found under the nail, joins the board holes that are close enough, then
// picks the nail's layer from the boards it joined. Colliders without the HigleJoint2d tag are
// ignored, while a tagged one without a hole or circle throws to checkover.
void Nail_Item::Checkover(Slot_Item* slotItem, Nail_Item* nailtargetbefore,
                          const std::vector<engine::Collider2D*>& colliders) {
  layerboard.clear();
  Vector3 here = transform()->position();
  for (engine::Collider2D* c : colliders) {
    if (!c || !c->gameObject()->CompareTag("HigleJoint2d")) continue;
    auto* hole = c->gameObject()->GetComponent<Slot_board_Item>();
    auto* circle = dynamic_cast<engine::CircleCollider2D*>(c);
    if (!hole || !circle || !ColiderNail) throw std::runtime_error("a board hole without a circle collider");
    float d = Vector3::Distance(here, hole->transform()->position());
    // The centres must be closer than both radii. With a hole of 0.3 and a nail of 0.2, a distance
    // of 0.15 joins and 0.25 does not.
    if (!(d < circle->radius() && d < ColiderNail->radius())) continue;
    Board_Item* board = hole->boardItemParent;
    if (!board) continue;
    Slot_board_Item* other = CheckHingleInBoard(board);
    if (!other) {
      // Nothing holds the board: it jumps so that this board hole sits exactly on the nail.
      Vector3 delta = slotItem->transform()->position() - hole->transform()->position();
      // The gap is measured from the backdrop hole: with that at (2, 3) and the board hole at
      // (1.9, 3.1), the whole board moves by (0.1, -0.1).
      board->transform()->SetPosition(board->transform()->position() + delta);
      listSlotBoardItem.push_back(hole);
      hole->SetHingeJointInSlotBool(true);
      layerboard.push_back(PhysicsLayers::BoardLayerOf(board->gameObject()->layer()));
    } else {
      listSlotBoardItem.push_back(hole);
      hole->SetHingeJointInSlotBool(true);
      layerboard.push_back(PhysicsLayers::BoardLayerOf(board->gameObject()->layer()));
      // A board pinned at `other` cannot simply be shifted without leaving that pin, so AutoRotate
      // gets both holes and the target slot.
      board->AutoRotate(hole, other, slotItem);
    }
  }
  // Runs after the loop because the layer depends on all joined boards; layerboard holds one entry
  // for each joined hole and is empty when none matched.
  if (NailLayerController* layers = Layers()) gameObject()->SetLayer(layers->InputNumber(layerboard, this));
  if (ColiderNail) ColiderNail->SetIsTrigger(false);
  // The earlier nail's frozen board is let go only now, with the new joints already on.
  if (nailtargetbefore) nailtargetbefore->testKinematicBoardParent();
}

// ---- look ----

void Nail_Item::HideNail() {
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  if (spriteCrewFoot) spriteCrewFoot->SetEnabled(false);
}

void Nail_Item::ShowNail() {
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
  if (spriteCrewFoot) spriteCrewFoot->SetEnabled(true);
}

bool Nail_Item::headVisible() const { return spriteRenderer && spriteRenderer->enabled(); }

int Nail_Item::headOrder() const {
  return spriteRenderer ? spriteRenderer->sortingOrder : PhysicsLayers::kNailHeadSortOrder;
}

void Nail_Item::StopEffect() {
  engine::Routines::Stop(_EffectNailCoroutine);
  _EffectNailCoroutine = 0;
}

void Nail_Item::ActiveNailEffect() {
  // Paired with the decrement in ResetImageNail, so each lift needs one drop to bring the head
  // back to its order.
  if (spriteRenderer) spriteRenderer->sortingOrder += 1;
  Haptics::Tap();
  SoundManager::Instance().PlaySound(AudioClipType::SFX_WOODIMPACT_1);
  StopEffect();
  m_lifted = true;
  // Without a head or while inactive there is no animation, yet the nail already counts as lifted.
  if (!spriteRenderer || !gameObject()->activeInHierarchy()) return;
  spriteRenderer->transform()->SetLocalPosition({0, 0, 0});
  _EffectNailCoroutine = engine::Routines::Start(this, LiftRoutine());
}

// Needs a head sprite, which ActiveNailEffect checks before starting it. Start values are read one
// frame later, so changes made during the rest of the starting frame are included.
engine::Routine Nail_Item::LiftRoutine() {
  engine::Transform* head = spriteRenderer->transform();
  co_await engine::NextFrame{};
  double start = engine::Time::time();
  float startZ = head->localRotation().ZAngle();
  Vector3 startScaleNow = head->localScale();
  Vector3 startPos = head->localPosition();
  while (engine::Time::time() - start < kEffectSeconds) {
    // At 0.1 s t is 0.4: a head that began at angle 0 and the origin is turned to -72 degrees and
    // raised to 0.18.
    float t = engine::mathf::Clamp01(static_cast<float>(engine::Time::time() - start) * 4);
    head->SetLocalRotation(Quaternion::Euler(0, 0, startZ + (-180 - startZ) * t));
    head->SetLocalScale(Vector3::Lerp(startScaleNow, kLiftedScale, t));
    head->SetLocalPosition(Vector3::Lerp(startPos, kLiftedPosition, t));
    co_await engine::NextFrame{};
  }
  // The half turn ends by snapping upright, so the next drop starts from angle 0.
  head->SetLocalRotation(Quaternion::Identity());
  head->SetLocalPosition(kLiftedPosition);
  _EffectNailCoroutine = 0;
}

// With k equal to 1 nearby moving boards get a push; any other value takes this nail out of the
// nail lists of the boards it was joined to. Both then lower the head.
void Nail_Item::ResetImageNail(int k) {
  if (spriteRenderer) spriteRenderer->sortingOrder -= 1;
  Haptics::Tap();
  SoundManager::Instance().PlaySound(AudioClipType::SFX_WOODIMPACT_2);
  StopEffect();
  m_lifted = false;
  if (k == 1) {
    ForceBoard();
  } else {
    for (Slot_board_Item* s : listSlotBoardItem)
      if (s && s->boardItemParent) std::erase(s->boardItemParent->listnail, this);
  }
  // The drop routine is not started here, so its end state and the mask update are applied at
  // once.
  if (!spriteRenderer || !gameObject()->activeInHierarchy()) {
    if (spriteRenderer) {
      spriteRenderer->transform()->SetLocalPosition({0, 0, 0});
      spriteRenderer->transform()->SetLocalScale(startScale);
      spriteRenderer->transform()->SetLocalRotation(Quaternion::Identity());
    }
    DisActiveMask();
    return;
  }
  _EffectNailCoroutine = engine::Routines::Start(this, DropRoutine());
}

engine::Routine Nail_Item::DropRoutine() {
  engine::Transform* head = spriteRenderer->transform();
  co_await engine::NextFrame{};
  double start = engine::Time::time();
  float startZ = head->localRotation().ZAngle();
  Vector3 startScaleNow = head->localScale();
  Vector3 startPos = head->localPosition();
  while (engine::Time::time() - start < kEffectSeconds) {
    float t = engine::mathf::Clamp01(static_cast<float>(engine::Time::time() - start) * 4);
    head->SetLocalRotation(Quaternion::Euler(0, 0, startZ + (180 - startZ) * t));
    head->SetLocalScale(Vector3::Lerp(startScaleNow, startScale, t));
    head->SetLocalPosition(Vector3::Lerp(startPos, Vector3{}, t));
    co_await engine::NextFrame{};
  }
  head->SetLocalPosition({0, 0, 0});
  head->SetLocalScale(startScale);
  head->SetLocalRotation(Quaternion::Identity());
  _EffectNailCoroutine = 0;
  // The masks change only when the head is down. A drop cut short by StopEffect does not reach
  // this line.
  DisActiveMask();
}

void Nail_Item::ResetImageNailWithParticle() {
  if (ParticleNailSpawner* spawner = ParticleNailSpawner::get_Instance())
    if (ParticleNailItem* p = spawner->_pool.Get()) p->transform()->SetPosition(transform()->position());
  // The drop runs even when no particle could be taken from the pool.
  ResetImageNail(0);
}

void Nail_Item::ForceBoard() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  if (!cw || !cw->rootlevel) return;
  Vector3 here = transform()->position();
  for (Board_Item* b : cw->rootlevel->listboard) {
    if (!b || b->checkActive() || !b->rb) continue;
    // The distance is to the board's own position, not its edge, so a long board passing close by
    // may still be left out.
    if (Vector3::Distance(b->transform()->position(), here) >= 2) continue;
    Vector2 v = b->rb->velocity();
    // A board at rest has no direction to push in.
    if (v.Magnitude() < 0.00001f) continue;
    // The push has a fixed strength along the motion: velocity (0, -4) gives force (0, -3).
    b->rb->AddForce(v.Normalized() * 3.0f);
  }
}

// ---- layer re-sort ----

void Nail_Item::RegisterNailTypeLayer() {
  checkInteractBoard = false;
  NailLayerController* layers = Layers();
  // An existing handle means the nail is already subscribed; a second subscription would overwrite
  // the handle and leave the first one impossible to remove.
  if (!layers || m_typeHandle) return;
  m_typeHandle = layers->EventNailRegistedNewType.Subscribe([this] { NailTypeLayer_Fuc(); });
}

void Nail_Item::UnRegisterNailTypeLayer() {
  if (m_typeHandle == 0) return;
  if (NailLayerController* layers = Layers()) layers->EventNailRegistedNewType.Unsubscribe(m_typeHandle);
  m_typeHandle = 0;
}

void Nail_Item::NailTypeLayer_Fuc() {
  // Returns without unsubscribing, so a nail touching a board keeps listening. Otherwise the
  // reaction happens once per registration.
  if (checkInteractBoard) return;
  if (gameObject()->layer() != PhysicsLayers::kFreeNail) {
    gameObject()->SetLayer(PhysicsLayers::kDefaultNail);
    if (NailLayerController* layers = Layers()) layers->CheckRootNail_2(this);
  }
  UnRegisterNailTypeLayer();
}

// ---- undo ----

void Nail_Item::RegisterEventBackFeature() {
  ControllPlayGame* play = ControllPlayGame::get_Instance();
  // A nail destroyed while it is the last target does not join the undo, and its hole drops the
  // saved link to it.
  if (play && play->pre_targetNail == this && checkdestroy == 1) {
    if (slot_item) {
      slot_item->savepre_NailItem = nullptr;
      slot_item->savepre_hasNail = false;
    }
    return;
  }
  RegisterEventBack();
  for (Slot_board_Item* s : listSlotBoardItem)
    if (s && s->hingeJointInSlot && s->boardItemParent) s->boardItemParent->RegisterEventBack();
}

void Nail_Item::RegisterEventBack() {
  if (!m_back.Join(
          &BackFeature::nailItemBackList, this, [this] { ActiveFeatureback(); }, UndoSubscription::Repeat::kReplace))
    return;
  // The snapshot is taken only when joining the undo succeeded, and must come before the nail is
  // moved or detached.
  SaveInformation();
}

void Nail_Item::UnRegisterEventBack() { m_back.Leave(&BackFeature::nailItemBackList, this); }

void Nail_Item::UnRegisterEventBack2() { m_back.Unsubscribe(); }

void Nail_Item::SaveInformation() {
  savepre_Postion = transform()->position();
  // Saved separately because the live list is cleared when the joints are released.
  savepre_ListHingeJoin = listSlotBoardItem;
  savepre_Parent = transform()->parent();
  savepre_slotItem = slot_item;
  savepre_preslotItem = preslot_item;
}

// Puts the nail back as SaveInformation stored it. A moved nail also becomes the selected one
// again, with masks on and head lifted, while a destroyed one simply reappears in place.
void Nail_Item::ActiveFeatureback() {
  if (ColiderNail) ColiderNail->SetEnabled(true);
  ShowNail();
  gameObject()->SetLayer(PhysicsLayers::kDefaultNail);
  transform()->SetPosition(savepre_Postion);
  // Releases the present joints before the saved list is restored; the other way round, this call
  // would clear the restored holes.
  ResetDisactiveListHingeJoint();
  listSlotBoardItem = savepre_ListHingeJoin;
  if (checkdestroy != 1) {
    if (ControllPlayGame* play = ControllPlayGame::get_Instance()) {
      play->targetNail = this;
      play->pre_targetNail = this;
    }
    ActiveMask();
    ActiveNailEffect();
  }
  // Back in play: a nail brought back by undo is no longer the pulled-out one.
  checkdestroy = 0;
  UnRegisterEventBack();
  transform()->SetParent(savepre_Parent, true);
  slot_item = savepre_slotItem;
  preslot_item = savepre_preslotItem;
  // The layer is tested when the delay ends, so a nail that was given another layer meanwhile is
  // left alone.
  engine::Routines::Invoke(this, 0.25f, [this] {
    if (gameObject()->layer() == PhysicsLayers::kDefaultNail)
      if (LevelBuilderBase* db = LevelBuilderBase::get_Instance()) db->CreatePhysic2dforboard_layersub_2(this);
  });
}

// ---- pool ----

void Nail_Item::ResetPool() {
  // A nail without a pool stays as it is.
  if (_pool) _pool->Release(this);
}

void Nail_Item::StartCreate() {
  checkdestroy = 0;
  ShowNail();
  // Read from the head at rest. ResetAfterRelease restores the scale first, so a nail released
  // while lifted does not pass on its lifted size.
  if (spriteRenderer) startScale = spriteRenderer->transform()->localScale();
  if (Outline) Outline->SetEnabled(false);
  // The current screw skin dresses every new nail.
  if (PuzzleSkin::CurrentCrew.valid()) {
    if (spriteRenderer) spriteRenderer->SetSprite(PuzzleSkin::CurrentCrew);
    if (Outline) Outline->SetSprite(PuzzleSkin::CurrentCrew);
  }
  if (spriteCrewFoot) spriteCrewFoot->color = PuzzleSkin::ColorCurrentCrew;
  // An absolute value, which also clears an increment left by a lift that had no matching drop.
  if (spriteRenderer) spriteRenderer->sortingOrder = PhysicsLayers::kNailHeadSortOrder;
  if (ColiderNail) ColiderNail->SetEnabled(true);
  m_lifted = false;
}

// Returns the nail to a neutral state for its next use. Clearing the list does not switch joints
// off; ResetDisactiveListHingeJoint does that.
void Nail_Item::ResetAfterRelease() {
  listSlotBoardItem.clear();
  if (ColiderNail) ColiderNail->SetIsTrigger(false);
  UnRegisterNailTypeLayer();
  if (spriteRenderer) {
    spriteRenderer->transform()->SetLocalPosition({0, 0, 0});
    spriteRenderer->transform()->SetLocalRotation(Quaternion::Identity());
    spriteRenderer->transform()->SetLocalScale(startScale);
  }
  keyLayer.clear();
  keyLayerPre.clear();
  StopEffect();
  // Links of the last stage must not reach into the next one.
  slot_item = preslot_item = nullptr;
  boardItemBeforeandAfter = nullptr;
  // Leaving the undo here keeps a later undo step from moving a nail that is back in the pool.
  UnRegisterEventBack();
  m_lifted = false;
}

}  // namespace game
