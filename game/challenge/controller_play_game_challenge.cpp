/*
 * Carries a press from the screen to the challenge holes. Update filters the input, TapScreen
 * converts the point to world space, and TapWorld finds the colliders there, so a tap can also be
 * started at either later step.
 */
#include "game/challenge/controller_play_game_challenge.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/challenge/challenge_hole.h"
#include "game/challenge/game_play_challenge.h"

namespace game {

void ControllerPlayGameChallenge::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  // The first finger decides: a press the UI took never reaches the holes.
  if (engine::EventSystem::IsPointerOverGameObject(0)) return;
  const engine::Vector3 p = engine::Input::mousePosition();
  TapScreen({p.x, p.y});
}

void ControllerPlayGameChallenge::TapScreen(engine::Vector2 screen) {
  GamePlayChallenge* play = GamePlayChallenge::Instance();
  // The camera set on the challenge goes first; the main camera serves when there is no challenge
  // or it has none.
  engine::Camera* cam = play && play->mainCamera ? play->mainCamera : engine::Camera::main();
  if (!cam) return;
  engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 13});
  TapWorld({world.x, world.y});
}

void ControllerPlayGameChallenge::TapWorld(engine::Vector2 world) {
  std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(world);
  // Where holes overlap, each one gets the tap, and a later hole sees the selection the earlier
  // one left.
  for (engine::Collider2D* c : hits)
    if (auto* hole = c->gameObject()->GetComponent<ChallengeHole>()) hole->ActiveWhenDown();
}

}  // namespace game
