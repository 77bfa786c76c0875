/*
 * Handles taps on a backdrop hole and moves nails between holes. A tap goes through pull booster,
 * ad lock, deselect, move and select in that order, and the first that applies ends it. The
 * selected nail is shared through ControllPlayGame's targetNail, which Checkboardinslot reads and
 * clears once the move succeeds. A move first tests the boards over the hole, then snapshots the
 * nail, both holes and the waiting boards for undo, and only then changes links and raises events.
 * Pool release drops the links and leaves the undo event.
 */
#include "game/puzzle/slot_item.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/event_system.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_format/stage_rules.h"
#include "game/puzzle/puzzle_skin.h"
#include "game/puzzle/level_builder_base.h"
#include "game/puzzle/back_feature.h"
#include "game/boosters/game_in_booster.h"
#include "game/boosters/nail_pull_feature.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/key_new_item.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/nail_layer_controller.h"
#include "game/puzzle/ad_item.h"
#include "game/puzzle/physics_layers.h"
#include "game/puzzle/slot_board_item.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

engine::Event<>& Slot_Item::EventActiveNail() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& Slot_Item::EventDisActiveNail() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& Slot_Item::EventDisActiveNailOther() {
  static engine::Event<> e;
  return e;
}

void Slot_Item::Awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

// The booster popup and the undo outlive a hole: a freed hole must not be called back by either.
void Slot_Item::OnDestroy() {
  if (s_boosterHole == this) {
    s_boosterHole = nullptr;
    GameInBooster::ActionBooster = nullptr;
  }
  UnRegisterEventBack();
}

void Slot_Item::ActiveWhenDown() {
  if (engine::EventSystem::IsPointerOverGameObject()) return;
  if (hasLock) return;
  ControllPlayGame* play = ControllPlayGame::get_Instance();
  NailPullFeature& pull = NailPullFeature::Instance();
  if (pull.check && hasNail && nail_item && nail_item->headVisible()) {
    // Must come before the fields change, or the snapshot would record an empty hole and undo
    // could not bring the nail back.
    RegisterEventBack();
    hasNail = false;
    nail_item->Furture_Destroy();
    nail_item = nullptr;
    pull.NotSetupFeature();
    NailPullFeature::EventNailPulled().Raise();
    return;
  }
  // Ends the state in which board holes keep their joint snapshot from before a pull; a value of 1
  // turns that on.
  Nail_Item::checkchungdestroy = 0;
  if (LevelController* lc = LevelController::get_Instance()) lc->ActiveActionUser();
  if (Aditem) {
    GameInBooster& popup = GameInBooster::Instance();
    popup.nhan1Visible = false;
    popup.nhan2Visible = true;
    s_boosterHole = this;
    // Captures nothing and reads s_boosterHole when called, so a hole destroyed while the popup is
    // open leaves a null pointer to skip, not a dangling one.
    GameInBooster::ActionBooster = [] {
      if (s_boosterHole) s_boosterHole->BoosterAd();
    };
    GameInBooster::NameBooster = "holeStr";
    GameInBooster::UsedBooster = 0;
    popup.Show();
    return;
  }
  if (!play) return;
  // Also true when both are null: a tap on an empty hole with nothing selected stops here.
  if (play->targetNail == nail_item) {
    if (play->targetNail) {
      play->targetNail->ResetImageNail(1);
      EventDisActiveNail().Raise();
      play->targetNail = nullptr;
    }
    return;
  }
  if (play->targetNail && !hasNail) {
    play->targetNail->KinematicBoardParent();
    Checkboardinslot();
  } else if (hasNail && nail_item) {
    // Another nail was selected, so its look is reset before the selection passes to this one.
    if (play->targetNail) play->targetNail->ResetImageNail(0);
    play->targetNail = nail_item;
    play->pre_targetNail = nail_item;
    nail_item->ActiveMask();
    nail_item->ActiveNailEffect();
    EventActiveNail().Raise();
  }
}

void Slot_Item::Checkboardinslot() {
  ControllPlayGame* play = ControllPlayGame::get_Instance();
  Nail_Item* nail = play ? play->targetNail : nullptr;
  if (!nail) return;
  Vector3 here = transform()->position();
  constexpr float kBox = static_cast<float>(StageRules::kMoveTestBox);
  constexpr float kReach = static_cast<float>(StageRules::kMoveTestBoardHoleReach);
  std::vector<engine::Collider2D*> colliders = engine::Physics2D::OverlapBoxAll(here, {kBox, kBox}, 0);
  if (!colliders.empty()) {
    // Counts a board as +1 and a board hole near enough as -1. Two boards with one aligned hole
    // give 1 and the move is refused; with two aligned holes the sum is 0 and it goes on. Other
    // tags count for nothing.
    int sum = 0;
    for (engine::Collider2D* c : colliders) {
      if (c->gameObject()->CompareTag("Board")) {
        sum += 1;
      } else if (c->gameObject()->CompareTag("HigleJoint2d") &&
                 Vector3::Distance(c->transform()->position(), here) < kReach) {
        sum -= 1;
      }
    }
    // Some board covers the hole without an open hole of its own here: the nail stays selected.
    if (sum != 0) {
      nail->testKinematicBoardParent();
      return;
    }
  }
  // The previous undo cycle is closed before the registrations below, which would otherwise be
  // dropped with it.
  if (BackFeature* back = BackFeature::get_Instance()) {
    back->UnsubscribeAll();
    back->ResetRegisterBackBoard();
  }
  // Needs targetNail still set and the nail still linked to its old hole, so it runs before
  // SetUpNail.
  Checktheokieumoi();
  // Kept now because SetUpNail overwrites the nail's slot_item.
  Slot_Item* oldHole = nail->slot_item;
  // All snapshots are taken before the nail moves or a hole is emptied, so undo returns to the
  // state before the move.
  nail->RegisterEventBackFeature();
  if (oldHole) oldHole->RegisterEventBack();
  RegisterEventBack();
  // Walks a copy, so the loop stays valid if a registration changes the list.
  if (LevelBuilderBase* db = LevelBuilderBase::get_Instance())
    for (Board_Item* b : std::vector<Board_Item*>(db->listsBoardAwaitDeath))
      if (b) b->RegisterEventBack();
  if (nail->ColiderNail) nail->ColiderNail->SetIsTrigger(true);
  nail->transform()->SetPosition(here);
  nail->ResetImageNailWithParticle();
  nail->ResetDisactiveListHingeJoint();
  if (oldHole) {
    oldHole->nail_item = nullptr;
    oldHole->hasNail = false;
  }
  EventDisActiveNail().Raise();
  EventDisActiveNailOther().Raise();
  SetUpNail(nail);
  // Receives the colliders found before the move; they are not queried again.
  nail->checkover(this, nail, colliders);
  if (play) play->targetNail = nullptr;
}

void Slot_Item::Checktheokieumoi() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  ControllPlayGame* play = ControllPlayGame::get_Instance();
  if (!cw || !play || !play->targetNail || !cw->nailLayerController.FindnewTypeNail) return;
  Nail_Item* moving = play->targetNail;
  cw->nailLayerController.EventNailRegistedNewType.Raise();
  // Searches around the hole the nail came from before, falling back to its current hole when
  // there is no previous one.
  Slot_Item* from = moving->preslot_item ? moving->preslot_item : moving->slot_item;
  if (from) {
    Vector2 centre = from->transform()->position();
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(centre, 13);
    // Nearest first, so the nails closest to the move claim the free layers first.
    std::stable_sort(found.begin(), found.end(), [&](engine::Collider2D* a, engine::Collider2D* b) {
      return Vector2::Distance(a->transform()->position(), centre) < Vector2::Distance(b->transform()->position(), centre);
    });
    LevelBuilderBase* db = LevelBuilderBase::get_Instance();
    for (engine::Collider2D* c : found) {
      if (!c->gameObject()->CompareTag("Nail")) continue;
      auto* n = c->gameObject()->GetComponent<Nail_Item>();
      if (!n) continue;
      n->RegisterNailTypeLayer();
      if (n->gameObject()->layer() == PhysicsLayers::kDefaultNail && db) db->CreatePhysic2dforboard_layersub_2(n);
    }
  }
  // Comes last because the search may have found the moving nail as well and registered it with
  // its neighbours.
  moving->UnRegisterNailTypeLayer();
}

bool Slot_Item::CheckRunNotLock() {
  if (hasLock || Aditem || hasNail) return false;
  std::vector<engine::Collider2D*> found =
      engine::Physics2D::OverlapBoxAll(transform()->position(), {0.075f, 0.075f}, 0);
  if (found.empty()) return true;
  // Each covering board adds its own identity and each of its holes here takes one away: zero when every board
  // over the hole has a hole of its own at it. Unsigned arithmetic wraps, so the sum cancels exactly.
  uintptr_t sum = 0;
  for (engine::Collider2D* c : found) {
    engine::GameObject* g = c->gameObject();
    if (g->CompareTag("Board")) {
      sum += reinterpret_cast<uintptr_t>(g);
    } else if (g->CompareTag("HigleJoint2d")) {
      engine::Transform* parent = g->transform()->parent();
      // Identities catch what a count would miss: boards A and B with two holes of A count to 0,
      // but A + B - 2A leaves B - A, so the hole is refused. A hole without a parent subtracts
      // nothing.
      sum -= reinterpret_cast<uintptr_t>(parent ? parent->gameObject() : nullptr);
    }
  }
  return sum == 0;
}

void Slot_Item::SetUpNail(Nail_Item* nail) {
  if (!nail) return;
  nail_item = nail;
  hasNail = true;
  nail->transform()->SetParent(transform(), true);
  // Read before slot_item is overwritten: a nail going from hole A to hole B ends with A as
  // previous and B as current.
  nail->preslot_item = nail->slot_item;
  nail->slot_item = this;
}

// Clears this side only; the nail keeps its slot_item and its parent transform.
void Slot_Item::ResetNail() {
  nail_item = nullptr;
  hasNail = false;
}

void Slot_Item::BoosterAd() {
  // The marker is dropped right after, so a second call does nothing and later taps no longer open
  // the popup.
  if (Aditem) Aditem->PlayUnlock();
  Aditem = nullptr;
}

// ---- undo ----

void Slot_Item::RegisterEventBack() {
  // One restore per hole and cycle: a second registration (a pull after a move) only refreshes the snapshot.
  if (!m_back.Join(
          &BackFeature::slotItemBackList, this, [this] { ActiveFeatureback(); }, UndoSubscription::Repeat::kKeepFirst))
    return;
  SaveInformation();
}

void Slot_Item::UnRegisterEventBack() { m_back.Leave(&BackFeature::slotItemBackList, this); }

void Slot_Item::UnRegisterEventBack2() { m_back.Unsubscribe(); }

void Slot_Item::SaveInformation() {
  savepre_hasNail = hasNail;
  savepre_AdItem = Aditem;
  savepre_NailItem = nail_item;
}

void Slot_Item::ActiveFeatureback() {
  // Writes back this hole's own fields; the nail's position, parent and slot_item are not touched
  // here.
  hasNail = savepre_hasNail;
  Aditem = savepre_AdItem;
  // A marker given back by the undo closes its hole again on screen too.
  if (Aditem && !Aditem->closed()) Aditem->Close();
  nail_item = savepre_NailItem;
}

// ---- pool ----

void Slot_Item::ResetPool() {
  if (_pool) _pool->Release(this);
}

void Slot_Item::StartCreate() {
  if (spriteRenderer && PuzzleSkin::SpriteCurrentHole.valid()) spriteRenderer->SetSprite(PuzzleSkin::SpriteCurrentHole);
}

void Slot_Item::ResetAfterRelease() {
  nail_item = nullptr;
  Aditem = nullptr;
  // The key goes back to its own pool before the pointer is cleared, or nothing here could return
  // it.
  if (keyNew_Item) keyNew_Item->ResetPool();
  keyNew_Item = nullptr;
  hasNail = hasLock = hasLockAds = false;
  savepre_NailItem = nullptr;
  savepre_AdItem = nullptr;
  // The undo callback captures this hole, so it has to leave before reuse; otherwise an undo would
  // write old values into a hole placed anew.
  UnRegisterEventBack();
}

}  // namespace game
