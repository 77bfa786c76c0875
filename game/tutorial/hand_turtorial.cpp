/*
 * Walks a pointing hand through the level records' hand list, taking one placement on enable and
 * another each time checkActionUser fires. Shown placements are removed from that shared list, so
 * each call simply takes the front entry.
 */
#include "game/tutorial/hand_turtorial.h"

#include "engine/core/game_object.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/root_level.h"

namespace game {

engine::GameObject* HandTurtorial::Hand() { return hand ? hand : gameObject(); }

void HandTurtorial::OnEnable() {
  ActionHand();
  if (LevelController* flow = LevelController::get_Instance())
    m_tap = flow->checkActionUser.Subscribe([this] { ActionHand(); });
}

void HandTurtorial::OnDisable() {
  if (LevelController* flow = LevelController::get_Instance()) flow->checkActionUser.Unsubscribe(m_tap);
  m_tap = 0;
}

void HandTurtorial::ActionHand() {
  ControllerWexo* cw = ControllerWexo::get_Instance();
  RootLevel* root = cw ? cw->rootlevel.get() : nullptr;
  if (!root || root->listHand.empty()) {
    // Hiding this object itself would unsubscribe it; only the hand picture goes.
    if (hand) hand->SetActive(false);
    return;
  }
  // Copied rather than referenced, because the erase below destroys the front element.
  HandTut step = root->listHand.front();
  root->listHand.erase(root->listHand.begin());
  engine::GameObject* h = Hand();
  h->SetActive(true);
  h->transform()->SetPosition({step.pos.x, step.pos.y, h->transform()->position().z});
  // A z scale of 0 counts as 1: a record scaled (2, 2, 0) gives (2, 2, 1).
  h->transform()->SetLocalScale({step.scale.x, step.scale.y, step.scale.z == 0 ? 1.0f : step.scale.z});
  h->transform()->SetRotation(engine::Quaternion::Euler(step.rot.x, step.rot.y, step.rot.z));
}

}  // namespace game
