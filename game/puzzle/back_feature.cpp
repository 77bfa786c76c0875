/*
 * Holds the scene's undo instance and controls its event. Active first lets go of the target nail
 * and then raises the restores; UnsubscribeAll and ClearForStage take the registrations away
 * again.
 */
#include "game/puzzle/back_feature.h"

#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/slot_item.h"

namespace game {

BackFeature* BackFeature::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

void BackFeature::Awake() { engine::SceneInstance::Register(s_instance, this); }

void BackFeature::OnDestroy() { engine::SceneInstance::Unregister(s_instance, this); }

void BackFeature::Active() {
  if (!functionActive) return;
  if (ControllPlayGame* play = ControllPlayGame::get_Instance())
    if (play->targetNail) {
      play->targetNail->ResetImageNail(0);
      play->targetNail = nullptr;
    }
  EventBackFeature.Raise();
}

void BackFeature::UnsubscribeAll() {
  // The loops walk copies of the lists, so an object that changes its list while it unregisters
  // cannot upset the iteration.
  for (Board_Item* b : std::vector<Board_Item*>(boardItemBackList))
    if (b) b->UnRegisterEventBack2();
  for (Nail_Item* n : std::vector<Nail_Item*>(nailItemBackList))
    if (n) n->UnRegisterEventBack2();
  for (Slot_Item* s : std::vector<Slot_Item*>(slotItemBackList))
    if (s) s->UnRegisterEventBack2();
  boardItemBackList.clear();
  nailItemBackList.clear();
  slotItemBackList.clear();
}

// Clears only the once-per-cycle mark; the boards keep their subscriptions and their places in the
// list.
void BackFeature::ResetRegisterBackBoard() {
  for (Board_Item* b : boardItemBackList)
    if (b) b->check2 = false;
}

void BackFeature::ClearForStage() {
  functionActive = true;
  // Objects give up their own subscriptions first; Clear then drops whatever is left in the
  // events.
  UnsubscribeAll();
  EventBackFeature.Clear();
  EventBackFeatureBoard.Clear();
}

}  // namespace game
